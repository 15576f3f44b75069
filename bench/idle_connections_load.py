#!/usr/bin/env python3
"""Answers to honest clients while many idle and slow connections are open.

Starts `zunar-server serve` on a fresh small world, opens IDLE connections that send nothing,
SLOW connections that drip a request head one byte every second, and HANDSHAKE connections that
begin a TLS handshake and stop; then an honest client asks "/version.json" REQUESTS times, each on
a new TLS connection, and the script prints how long the answers took (median, 95th percentile,
slowest) and how many got none within TIMEOUT seconds.

  bench/idle_connections_load.py [--server build/bin/zunar-server] [--idle 300] [--slow 100]
                                 [--handshake 100] [--requests 40] [--timeout 20]
"""
import argparse
import os
import shutil
import signal
import socket
import ssl
import subprocess
import tempfile
import threading
import time


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--server", default=os.path.join(os.path.dirname(__file__), "..", "build", "bin", "zunar-server"))
    p.add_argument("--idle", type=int, default=300)
    p.add_argument("--slow", type=int, default=100)
    p.add_argument("--handshake", type=int, default=100)
    p.add_argument("--requests", type=int, default=40)
    p.add_argument("--timeout", type=float, default=20)
    a = p.parse_args()

    folder = tempfile.mkdtemp(prefix="zunar-load-")
    world = os.path.join(folder, "world")
    subprocess.run([a.server, "init", world, "--demo", "--products", "200"], check=True, stdout=subprocess.DEVNULL)
    server = subprocess.Popen([a.server, "serve", world, "--port", "0"], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True)
    try:
        port = int(server.stdout.readline().strip().rsplit(":", 1)[1])
        held = []
        stop = threading.Event()

        def connect():
            s = socket.create_connection(("127.0.0.1", port), timeout=5)
            held.append(s)
            return s

        for _ in range(a.idle):
            connect()
        for _ in range(a.handshake):
            connect().send(b"\x16\x03\x01\x02\x00\x01")
        ctx = ssl.create_default_context(cafile=os.path.join(world, "tls", "ca.pem"))
        head = b"GET /version.json HTTP/1.1\r\nHost: x\r\n" + b"X-Slow: " + b"a" * 4000
        slow = []
        for _ in range(a.slow):
            try:
                s = ctx.wrap_socket(connect(), server_hostname="127.0.0.1")
                s.send(head[:1])  # at once, so that no keep-alive time-out ends it early
                slow.append(s)
            except OSError:
                pass

        def drip():
            i = 1
            while not stop.is_set() and i < len(head):
                for s in slow:
                    try:
                        s.send(head[i:i + 1])
                    except OSError:
                        pass
                i += 1
                stop.wait(1)

        dripper = threading.Thread(target=drip, daemon=True)
        dripper.start()
        time.sleep(1)

        times, failed = [], 0
        for _ in range(a.requests):
            t0 = time.monotonic()
            try:
                with socket.create_connection(("127.0.0.1", port), timeout=a.timeout) as raw:
                    raw.settimeout(a.timeout)
                    with ctx.wrap_socket(raw, server_hostname="127.0.0.1") as s:
                        s.sendall(b"GET /version.json HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n")
                        answer = b""
                        while True:
                            chunk = s.recv(4096)
                            if not chunk:
                                break
                            answer += chunk
                ok = answer.startswith(b"HTTP/1.1 200")
            except OSError:
                ok = False
            if ok:
                times.append(time.monotonic() - t0)
            else:
                failed += 1
        stop.set()
        times.sort()

        def pct(q):
            return times[min(len(times) - 1, int(q * len(times)))] if times else float("nan")

        print("idle %d, handshake %d, slow %d open; %d requests: answered %d, failed %d; "
              "median %.3f s, p95 %.3f s, slowest %.3f s"
              % (a.idle, a.handshake, len(slow), a.requests, len(times), failed, pct(0.5), pct(0.95),
                 times[-1] if times else float("nan")))
        for s in held:
            s.close()
    finally:
        server.send_signal(signal.SIGTERM)
        try:
            server.wait(timeout=60)
        except subprocess.TimeoutExpired:
            server.kill()
            server.wait()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
