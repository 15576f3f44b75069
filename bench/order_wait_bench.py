#!/usr/bin/env python3
"""How long an order waits while the wholesaler publishes a catalogue or imports the ERP's feeds.

Makes a small world (`zunar-server init`), serves it, and keeps one customer ordering ("/ZAM2/"
over verified HTTPS, one request after another on a kept-alive connection) while it runs, one after
the other:

  publish    `publish-catalogue --products N` (default 1,000,000): the offer of N products is
             written into the world while the server serves
  prices     `import prices` of a CSV file with a price for every product (N rows)
  stock      `import stock` of a CSV file with the stock of every product in two warehouses
  documents  `import documents` of D documents (default 2,000) with three positions each, their
             settlements and a PDF for every tenth invoice

For each phase it reports the longest wait of an order request (the goal is 100 ms or less), the
99th percentile and the median, the number of requests answered, and the phase's own duration; the
figures of the idle server before and after them are the baseline (on a busy machine most of a wait
is a wait for a processor: read the phases against the idle figures).

  bench/order_wait_bench.py [--bin build/bin] [--products 1000000] [--documents 2000]
                            [--phases publish,prices,stock,documents] [--keep DIR]

Publishing a million products takes minutes (most of it making the catalogue files, which holds
nothing) and about 2 GB of disk in a temporary folder (--keep DIR keeps it there). The times are
wall clock: run it on a quiet machine.
"""
import argparse
import http.client
import json
import os
import shutil
import sqlite3
import ssl
import statistics
import subprocess
import sys
import tempfile
import threading
import time

from client_start_bench import start_server


class Orders(threading.Thread):
    """One customer ordering without pause, each order a new reservation of 4 pieces (a multiple of
    every order multiple, so the product stays orderable after the publish); every request's start
    and wait in seconds."""

    def __init__(self, host, port, cafile, product, warehouse):
        super().__init__(daemon=True)
        context = ssl.create_default_context(cafile=cafile)
        self.connection = http.client.HTTPSConnection(host, port, context=context, timeout=60)
        self.body = json.dumps({"dane": {"klient": "100001", "pass": "DEMO", "mg": warehouse, "kom": "",
                                         "new": 1, "ok": 0, "sessionId": "",
                                         "towary": {"uni": product, "ilosc": "4", "typdok": "0"}}})
        self.samples = []
        self.stopping = threading.Event()
        self.error = None

    def run(self):
        try:
            while not self.stopping.is_set():
                began = time.monotonic()
                self.connection.request("POST", "/ZAM2/", self.body, {"Content-Type": "application/json"})
                answer = self.connection.getresponse()
                text = answer.read()
                waited = time.monotonic() - began
                if answer.status != 200 or not json.loads(text).get("ZAM2"):
                    raise RuntimeError(f"order refused: {answer.status} {text[:200]!r}")
                self.samples.append((began, waited))
        except Exception as e:  # reported by the main thread
            self.error = e

    def between(self, start, end):
        return [w for (b, w) in self.samples if b + w >= start and b <= end]


def report(name, waits, seconds):
    if not waits:
        print(f"{name:10s} no order answered in {seconds:.1f} s")
        return
    waits = sorted(waits)
    p99 = waits[min(len(waits) - 1, int(len(waits) * 0.99))]
    print(f"{name:10s} longest {max(waits) * 1000:8.1f} ms   p99 {p99 * 1000:7.1f} ms   "
          f"median {statistics.median(waits) * 1000:6.1f} ms   {len(waits):6d} orders   phase {seconds:7.1f} s",
          flush=True)


def write_feeds(world, folder, documents):
    db = sqlite3.connect(os.path.join(world, "world.db3"))
    products = [r[0] for r in db.execute("SELECT numer FROM products ORDER BY numer")]
    warehouses = [r[0] for r in db.execute("SELECT sym FROM warehouses ORDER BY sym")][:2]
    db.close()
    with open(os.path.join(folder, "prices.csv"), "w") as f:
        f.write("numer,cena\n")
        for i, numer in enumerate(products):
            f.write(f"{numer},{10 + i % 997 / 7:.2f}\n")
    with open(os.path.join(folder, "stock.csv"), "w") as f:
        f.write("numer,mg,ilosc\n")
        for i, numer in enumerate(products):
            for mg in warehouses:
                f.write(f"{numer},{mg},{i % 40}\n")
    docs = os.path.join(folder, "documents")
    os.makedirs(docs, exist_ok=True)
    with open(os.path.join(docs, "invoice.pdf"), "wb") as f:
        f.write(b"%PDF-1.4\n% an invoice of the ERP\n%%EOF\n")
    with open(os.path.join(docs, "documents.csv"), "w") as d, \
            open(os.path.join(docs, "positions.csv"), "w") as p, \
            open(os.path.join(docs, "settlements.csv"), "w") as s:
        d.write("unidok,klient,rodzaj,mg,numer,data,pdf\n")
        p.write("unidok,towar,ilosc,netto,vat\n")
        s.write("klient,doksymbol,data_wystawienia,data_zaplaty,kwota,dozap\n")
        for n in range(documents):
            unidok = 8000000 + n
            klient = "10000" + str(1 + n % 8)
            day = f"2025{1 + n % 12:02d}{1 + n % 28:02d}"
            pdf = "invoice.pdf" if n % 10 == 0 else ""
            d.write(f"{unidok},{klient},FAK,{warehouses[0]},FV/{n + 1}/2025,{day},{pdf}\n")
            for k in range(3):
                p.write(f"{unidok},{products[(n * 3 + k) % len(products)]},{1 + k},{12.5 + k:.2f},23\n")
            s.write(f"{klient},FV/{n + 1}/2025,{day},{day},100.00,50.00\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", default="build/bin")
    parser.add_argument("--products", type=int, default=1000000)
    parser.add_argument("--documents", type=int, default=2000)
    parser.add_argument("--phases", default="publish,prices,stock,documents")
    parser.add_argument("--keep")
    args = parser.parse_args()
    server = os.path.abspath(os.path.join(args.bin, "zunar-server"))
    folder = args.keep or tempfile.mkdtemp(prefix="zunar-order-wait-")
    os.makedirs(folder, exist_ok=True)
    world = os.path.join(folder, "world")
    try:
        if not os.path.exists(os.path.join(world, "world.db3")):
            subprocess.run([server, "init", world, "--demo", "--products", "2000", "--seed", "3"], check=True,
                           stdout=subprocess.DEVNULL)
        db = sqlite3.connect(os.path.join(world, "world.db3"))
        product = db.execute("SELECT numer FROM products WHERE krotnosc = 1 AND ildec = 0 "
                             "ORDER BY numer LIMIT 1").fetchone()[0]
        warehouse = db.execute("SELECT md FROM customers WHERE klient = '100001'").fetchone()[0]
        db.close()
        proc, port = start_server(server, world)
        orders = Orders("127.0.0.1", port, os.path.join(world, "tls", "ca.pem"), product, warehouse)
        orders.start()
        try:
            time.sleep(3)
            if orders.error:
                raise SystemExit(f"orders fail: {orders.error}")
            now = time.monotonic()
            report("idle", orders.between(now - 3, now), 3)
            commands = {
                "publish": lambda: [server, "publish-catalogue", world, "--products", str(args.products),
                                    "--seed", "7"],
                "prices": lambda: [server, "import", world, "prices", os.path.join(folder, "prices.csv")],
                "stock": lambda: [server, "import", world, "stock", os.path.join(folder, "stock.csv")],
                "documents": lambda: [server, "import", world, "documents", os.path.join(folder, "documents")],
            }
            fed = False
            for phase in args.phases.split(","):
                if phase in ("prices", "stock", "documents") and not fed:
                    write_feeds(world, folder, args.documents)
                    fed = True
                start = time.monotonic()
                done = subprocess.run(commands[phase](), stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
                end = time.monotonic()
                if done.returncode != 0:
                    raise SystemExit(f"{phase} failed: {done.stderr.strip()}")
                if orders.error:
                    raise SystemExit(f"orders fail during {phase}: {orders.error}")
                report(phase, orders.between(start, end), end - start)
            # The idle server once more: on a busy machine the waits above are to be read against it.
            time.sleep(3)
            now = time.monotonic()
            report("idle again", orders.between(now - 3, now), 3)
        finally:
            orders.stopping.set()
            orders.join(timeout=60)
            proc.terminate()
            proc.wait()
    finally:
        if not args.keep:
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
