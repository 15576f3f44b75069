#!/usr/bin/env python3
"""The client's whole start with a large catalogue: from launch to the main window with the offer.

Makes a world with a catalogue of PRODUCTS products (`zunar-server init`, kept in --world for later
runs), serves it, installs a client with `zunar-server install-client`, and starts the client
program RUNS times, offscreen. Each start is timed from the launch until run.log shows
"OpenDBF:GetBasket": the catalogue tables are open and the main window shows the offer grid (the
basket is asked for next). The program is then ended with SIGTERM, the orderly way, and its peak
resident memory is taken from wait4(); the memory of its helper processes (the browser engine's)
at that moment is reported beside it.

  bench/client_start_bench.py [--bin build/bin] [--products 1000000] [--seed 11] [--runs 3]
                              [--world DIR] [--timeout 300]

--bin is the folder holding zunar-server and zunar2 (install-client copies the client from
there). Making a world of a million products takes minutes and about 2 GB of disk; pass --world
to keep it and reuse it. Run it on a quiet machine: the times are wall-clock.
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

READY = b"OpenDBF:GetBasket"


def tree_rss_kb(pid):
    """Resident memory of every descendant of `pid` (not `pid` itself), in kB."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            children.setdefault(int(fields[1]), []).append(int(entry))
        except OSError:
            continue
    total, todo = 0, list(children.get(pid, []))
    while todo:
        p = todo.pop()
        todo.extend(children.get(p, []))
        try:
            with open(f"/proc/{p}/status") as f:
                for line in f:
                    if line.startswith("VmRSS:"):
                        total += int(line.split()[1])
        except OSError:
            pass
    return total


def start_server(server, world):
    proc = subprocess.Popen([server, "serve", world, "--port", "0"], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL, text=True)
    line = proc.stdout.readline().strip()
    if not line.startswith("listening "):
        proc.kill()
        sys.exit("zunar-server did not start")
    return proc, int(line.rsplit(":", 1)[1])


def one_start(client_dir, timeout):
    log = os.path.join(client_dir, "run.log")
    for name in ("run.log", "zunar.pid"):
        if os.path.exists(os.path.join(client_dir, name)):
            os.remove(os.path.join(client_dir, name))
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", QTWEBENGINE_DISABLE_SANDBOX="1")
    env.pop("DBUS_SESSION_BUS_ADDRESS", None)  # the installation keeps the password in its configuration
    t0 = time.monotonic()
    proc = subprocess.Popen([os.path.join(client_dir, "zunar2")], cwd=client_dir, env=env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    ready = None
    while time.monotonic() - t0 < timeout and proc.poll() is None:
        try:
            with open(log, "rb") as f:
                if READY in f.read():
                    ready = time.monotonic() - t0
                    break
        except OSError:
            pass
        time.sleep(0.02)
    helpers = tree_rss_kb(proc.pid) if ready is not None else 0
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
    try:
        _, status, usage = os.wait4(proc.pid, 0)
    except ChildProcessError:
        status, usage = 0, None
    if ready is None:
        tail = open(log, "rb").read()[-2000:].decode("cp1250", "replace") if os.path.exists(log) else ""
        sys.exit(f"the main window did not open within {timeout} s (status {status}); run.log ends:\n{tail}")
    return ready, usage.ru_maxrss if usage else 0, helpers


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--bin", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build", "bin"))
    p.add_argument("--products", type=int, default=1000000)
    p.add_argument("--seed", type=int, default=11)
    p.add_argument("--runs", type=int, default=3)
    p.add_argument("--world", help="world folder to make or reuse (default: a temporary one)")
    p.add_argument("--timeout", type=float, default=300)
    a = p.parse_args()
    server = os.path.join(a.bin, "zunar-server")
    if not os.path.exists(os.path.join(a.bin, "zunar2")):
        sys.exit(f"no client program in {a.bin}")
    scratch = tempfile.mkdtemp(prefix="zunar-start-")
    world = a.world or os.path.join(scratch, "world")
    try:
        if not os.path.exists(os.path.join(world, "world.db3")):
            t = time.monotonic()
            subprocess.run([server, "init", world, "--demo", "--products", str(a.products), "--seed", str(a.seed)],
                           check=True, stdout=subprocess.DEVNULL)
            print(f"world of {a.products} products made in {time.monotonic() - t:.1f} s")
        srv, port = start_server(server, world)
        try:
            client_dir = os.path.join(scratch, "client")
            subprocess.run([server, "install-client", world, client_dir, "--port", str(port)], check=True,
                           stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            times, peaks, helpers = [], [], []
            for run in range(a.runs):
                t, peak, extra = one_start(client_dir, a.timeout)
                times.append(t)
                peaks.append(peak)
                helpers.append(extra)
                print(f"start {run + 1}: {t:.2f} s to the main window, peak RSS {peak / 1024:.0f} MB "
                      f"(helper processes {extra / 1024:.0f} MB more)")
            print(f"median of {a.runs}: {statistics.median(times):.2f} s, "
                  f"peak RSS {statistics.median(peaks) / 1024:.0f} MB")
        finally:
            srv.send_signal(signal.SIGTERM)
            srv.wait()
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


if __name__ == "__main__":
    main()
