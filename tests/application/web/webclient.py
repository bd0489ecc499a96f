#!/usr/bin/env python3
"""A real HTTP client for the web server tests.

Usage: webclient.py PORT COMMAND [ARGUMENTS...]; prints one JSON object.
  get PATH                      status, header fields and body (base64) of a GET
  raw HEX_BYTES WAIT_SECONDS    sends the bytes, reads until the server closes
                                or the wait ends: the reply bytes and whether
                                the server closed
  upload URL_PATH NAME HEX_DATA sends a multipart form with one file
  parallel COUNT PATH           COUNT clients at once; the statuses seen
  hold COUNT SECONDS            opens COUNT silent connections and reports how
                                many the server closed within SECONDS
  rate COUNT SECONDS PATH       COUNT clients request PATH over and over for
                                SECONDS: the requests answered per second
"""
import base64
import http.client
import json
import socket
import sys
import threading
import time

HOST = "127.0.0.1"


def get(port, path):
    connection = http.client.HTTPConnection(HOST, port, timeout=20)
    connection.request("GET", path)
    response = connection.getresponse()
    body = response.read()
    return {"status": response.status, "headers": response.getheaders(),
            "body": base64.b64encode(body).decode()}


def raw(port, data, wait):
    sock = socket.create_connection((HOST, port), timeout=20)
    sock.sendall(data)
    sock.settimeout(wait)
    received = b""
    closed = False
    try:
        while True:
            piece = sock.recv(65536)
            if not piece:
                closed = True
                break
            received += piece
    except socket.timeout:
        pass
    except ConnectionResetError:
        closed = True
    sock.close()
    return {"reply": base64.b64encode(received).decode(), "closed": closed}


def upload(port, path, name, data):
    boundary = "----webclientboundary7MA4YWxkTrZu0gW"
    body = ("--%s\r\nContent-Disposition: form-data; name=\"file\"; filename=\"%s\"\r\n"
            "Content-Type: application/octet-stream\r\n\r\n" % (boundary, name)).encode() + data + \
           ("\r\n--%s--\r\n" % boundary).encode()
    connection = http.client.HTTPConnection(HOST, port, timeout=20)
    connection.request("POST", path, body, {"Content-Type": "multipart/form-data; boundary=" + boundary})
    try:
        response = connection.getresponse()
        return {"status": response.status, "body": base64.b64encode(response.read()).decode()}
    except (http.client.RemoteDisconnected, ConnectionResetError, BrokenPipeError):
        return {"status": 0, "body": ""}


def parallel(port, count, path):
    statuses = []
    lock = threading.Lock()

    def one():
        try:
            status = get(port, path)["status"]
        except Exception as error:  # noqa: BLE001 - every failure counts
            status = str(error)
        with lock:
            statuses.append(status)

    threads = [threading.Thread(target=one) for _ in range(count)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    return {"statuses": statuses}


def hold(port, count, seconds):
    sockets = [socket.create_connection((HOST, port), timeout=20) for _ in range(count)]
    deadline = time.time() + seconds
    closed = 0
    for sock in sockets:
        sock.settimeout(max(0.01, deadline - time.time()))
        try:
            if sock.recv(1) == b"":
                closed += 1
        except socket.timeout:
            pass
        except ConnectionResetError:
            closed += 1
        sock.close()
    return {"closed": closed}


def rate(port, count, seconds, path):
    answered = [0] * count
    deadline = time.time() + seconds

    def loop(index):
        while time.time() < deadline:
            if get(port, path)["status"] == 200:
                answered[index] += 1

    threads = [threading.Thread(target=loop, args=(i,)) for i in range(count)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    return {"perSecond": sum(answered) / seconds}


def main():
    port = int(sys.argv[1])
    command = sys.argv[2]
    arguments = sys.argv[3:]
    if command == "get":
        result = get(port, arguments[0])
    elif command == "raw":
        result = raw(port, bytes.fromhex(arguments[0]), float(arguments[1]))
    elif command == "upload":
        result = upload(port, arguments[0], arguments[1], bytes.fromhex(arguments[2]))
    elif command == "parallel":
        result = parallel(port, int(arguments[0]), arguments[1])
    elif command == "hold":
        result = hold(port, int(arguments[0]), float(arguments[1]))
    elif command == "rate":
        result = rate(port, int(arguments[0]), float(arguments[1]), arguments[2])
    else:
        raise SystemExit("unknown command " + command)
    print(json.dumps(result))


if __name__ == "__main__":
    main()
