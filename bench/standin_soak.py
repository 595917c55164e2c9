#!/usr/bin/env python3
"""Soak of the stand-in on 127.0.0.1: many active clients while others hold idle connections.

Starts build/default/standin/parvel-standin on a free port, lets --clients threads send
requests over kept-alive connections for --seconds while --idle connections are opened and
left idle (reopened, at a bounded rate, when the stand-in closes them), then checks that no
active request failed and that the stand-in's resident memory afterwards is within --growth
times what it was after a warm-up. Exits 1 when either does not hold.

    python3 bench/standin_soak.py [--clients 200] [--idle 5000] [--seconds 60]
"""

import argparse
import http.client
import os
import resource
import socket
import subprocess
import sys
import threading
import time

TARGETS = ["/api/brands?v=2", "/api/categories?v=2", "/api/items?v=2&user_id=u1&skip=0&limit=10"]


def resident_bytes(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) * 1024
    return 0


def active_client(port, stop, counts, lock, index):
    connection = None
    done = errors = 0
    first_error = None
    while not stop.is_set():
        target = TARGETS[(index + done) % len(TARGETS)]
        try:
            if connection is None:
                connection = http.client.HTTPConnection("127.0.0.1", port, timeout=10)
            connection.request("GET", target)
            reply = connection.getresponse()
            reply.read()
            if reply.status != 200:
                errors += 1
                first_error = first_error or f"status {reply.status} for {target}"
            if reply.getheader("Connection", "").lower() == "close":
                connection.close()
                connection = None
        except (OSError, http.client.HTTPException) as error:
            errors += 1
            first_error = first_error or (f"{type(error).__name__}: {error} for {target} "
                                          f"at {time.monotonic() - counts['started']:.1f} s")
            if connection is not None:
                connection.close()
            connection = None
        done += 1
    if connection is not None:
        connection.close()
    with lock:
        counts["requests"] += done
        counts["errors"] += errors
        if first_error and not counts["first_error"]:
            counts["first_error"] = first_error


def idle_holder(port, wanted, stop, counts):
    """Keeps about `wanted` idle connections open, at most 2,000 new ones a second."""
    held = []
    while not stop.is_set():
        started = time.monotonic()
        alive = []
        for s in held:
            try:
                # A closed connection reads as end of file at once.
                s.setblocking(False)
                if s.recv(1) == b"":
                    s.close()
                    continue
            except BlockingIOError:
                pass
            except OSError:
                s.close()
                continue
            alive.append(s)
        held = alive
        opened = 0
        while len(held) < wanted and opened < 2000 and not stop.is_set():
            try:
                held.append(socket.create_connection(("127.0.0.1", port), timeout=5))
                opened += 1
            except OSError:
                break
        counts["idle_opened"] += opened
        counts["idle_peak"] = max(counts["idle_peak"], len(held))
        time.sleep(max(0.0, 1.0 - (time.monotonic() - started)))
    for s in held:
        s.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--clients", type=int, default=200)
    parser.add_argument("--idle", type=int, default=5000)
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--growth", type=float, default=1.5)
    parser.add_argument("--standin", default="build/default/standin/parvel-standin")
    args = parser.parse_args()
    if not 1 <= args.clients <= 1000 or not 0 <= args.idle <= 20000 or not 0 < args.seconds <= 600:
        sys.exit("standin_soak: at most 1,000 clients, 20,000 idle connections and 600 s")

    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    needed = args.clients + args.idle + 256
    if soft < needed:
        resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, max(needed, soft)), hard))

    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    standin = subprocess.Popen([args.standin, "--port", "0"], stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               env=env, text=True)
    try:
        base = standin.stdout.readline().strip()
        if not base.startswith("http://127.0.0.1:"):
            sys.exit("standin_soak: the stand-in did not start")
        port = int(base.split(":")[2].split("/")[0])

        # Warm-up: every page once, so caches are filled before the first measure.
        warm = {"requests": 0, "errors": 0, "first_error": None, "started": time.monotonic()}
        warm_stop = threading.Event()
        warm_thread = threading.Thread(target=active_client, args=(port, warm_stop, warm, threading.Lock(), 0))
        warm_thread.start()
        time.sleep(2)
        warm_stop.set()
        warm_thread.join()
        before = resident_bytes(standin.pid)

        stop = threading.Event()
        lock = threading.Lock()
        counts = {"requests": 0, "errors": 0, "first_error": None, "idle_opened": 0, "idle_peak": 0,
                  "started": time.monotonic()}
        idle = threading.Thread(target=idle_holder, args=(port, args.idle, stop, counts))
        idle.start()
        time.sleep(1)
        clients = [threading.Thread(target=active_client, args=(port, stop, counts, lock, i)) for i in range(args.clients)]
        started = time.monotonic()
        for c in clients:
            c.start()
        peak = before
        while time.monotonic() - started < args.seconds:
            time.sleep(1)
            peak = max(peak, resident_bytes(standin.pid))
        stop.set()
        for c in clients:
            c.join()
        idle.join()
        elapsed = time.monotonic() - started
        # The stand-in gives closed connections' memory back within 2 s.
        time.sleep(5)
        after = resident_bytes(standin.pid)

        print(f"clients {args.clients}, idle wanted {args.idle} (peak held {counts['idle_peak']}, "
              f"opened {counts['idle_opened']}), {elapsed:.0f} s")
        print(f"requests {counts['requests']} ({counts['requests'] / elapsed:.0f}/s), errors {counts['errors']}"
              + (f" (first: {counts['first_error']})" if counts["first_error"] else ""))
        print(f"resident memory: before {before >> 20} MiB, peak {peak >> 20} MiB, after {after >> 20} MiB "
              f"({after / before:.2f}x, allowed {args.growth}x)")
        if standin.poll() is not None:
            print(f"the stand-in ended with {standin.returncode}")
        ok = counts["errors"] == 0 and counts["requests"] > 0 and after <= args.growth * before
        print("ok" if ok else "FAILED")
        return 0 if ok else 1
    finally:
        standin.terminate()
        try:
            standin.wait(10)
        except subprocess.TimeoutExpired:
            standin.kill()


if __name__ == "__main__":
    sys.exit(main())
