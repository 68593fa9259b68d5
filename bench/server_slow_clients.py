#!/usr/bin/env python3
"""Latency of normal requests to lancheng-vendor-server while misbehaving clients load it.

    bench/server_slow_clients.py build/lancheng-vendor-server [seconds]

Two loads, one after the other, each for the given seconds (default 15):
  pipelining: 24 clients send 200 requests each for a poem list of ~270 KB and never read;
  idle:       1,010 connections that send nothing (more than the server's cap of 1,000).
Meanwhile one normal client asks for the parameter record every 100 ms on a new connection
(time-out 10 s). Prints how many answered and their median and worst times."""
import socket
import statistics
import subprocess
import sys
import time

LARGE = "/stitlelist2.asp?sname=%C2%BD%D3%CE"
NORMAL = "/P20111229/canshu.txt"


def request(port, path, timeout=10.0):
    started = time.monotonic()
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=timeout) as s:
            s.sendall(f"GET {path} HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n".encode())
            got = b""
            while chunk := s.recv(65536):
                got += chunk
        ok = got.startswith(b"HTTP/1.1 200")
    except OSError:
        ok = False
    return ok, time.monotonic() - started


def measure(port, seconds):
    times, failed = [], 0
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        ok, took = request(port, NORMAL)
        if ok:
            times.append(took)
        else:
            failed += 1
        time.sleep(0.1)
    return times, failed


def report(name, times, failed):
    if times:
        print(f"{name}: {len(times)} answered, {failed} failed, median "
              f"{statistics.median(times) * 1000:.1f} ms, worst {max(times) * 1000:.1f} ms")
    else:
        print(f"{name}: 0 answered, {failed} failed")


def main():
    server = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 15
    proc = subprocess.Popen([server, "--port", "0"], stdout=subprocess.PIPE, text=True)
    port = int(proc.stdout.readline())
    try:
        report("quiet", *measure(port, 2))
        pipeline = ("".join(f"GET {LARGE} HTTP/1.1\r\nHost: x\r\n\r\n" for _ in range(200))).encode()
        hostile = []
        for _ in range(24):
            s = socket.create_connection(("127.0.0.1", port))
            s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
            s.setblocking(False)
            try:
                s.send(pipeline)
            except BlockingIOError:
                pass
            hostile.append(s)
        report("24 pipelining clients that never read", *measure(port, seconds))
        for s in hostile:
            s.close()
        idle = [socket.create_connection(("127.0.0.1", port)) for _ in range(1010)]
        report("1,010 idle connections", *measure(port, seconds))
        for s in idle:
            s.close()
    finally:
        proc.terminate()
        proc.wait()


if __name__ == "__main__":
    main()
