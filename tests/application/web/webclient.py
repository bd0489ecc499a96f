#!/usr/bin/env python3
"""A real HTTP client for the web server tests.

Usage: webclient.py PORT COMMAND [ARGUMENTS...]; prints one JSON object.
  get PATH                      status, header fields and body (base64) of a GET
  raw HEX_BYTES WAIT_SECONDS [halfclose]
                                sends the bytes (then ends its sending, as
                                "nc -N" does, when halfclose is given), reads
                                until the server closes, the reply whole, or
                                WAIT_SECONDS have passed since the bytes went
                                out: the reply bytes and whether the server
                                closed
  upload URL_PATH NAME HEX_DATA sends a multipart form with one file; NAME is
                                sent as UTF-8, or as "hex:" and its bytes
  parallel COUNT PATH           COUNT clients at once; the statuses seen
  hold COUNT SECONDS            opens COUNT silent connections and reports how
                                many the server closed within SECONDS
  rate COUNT SECONDS PATH       COUNT clients request PATH over and over for
                                SECONDS: the requests answered per second, and
                                the median and the shortest time from connect
                                to whole answer (ms)
  holduploads PID COUNT BYTES [PEERS]
                                sends COUNT uploads of BYTES each side by side,
                                all but their end, closing each that is
                                answered, from PEERS addresses in turn
                                (127.0.0.1 and on; 1 unless given); once the
                                server has read all that was sent and then
                                answered a GET of /info, the resident memory
                                of process PID before and after (kB) and the
                                status each upload was answered with (0:
                                none, held open); the held uploads are then
                                dropped
  trickle COUNT SECONDS SOURCE PATH
                                COUNT connections from the address SOURCE send
                                a request head one byte every 0.3 s for up to
                                SECONDS; meanwhile, from 127.0.0.1, one GET of
                                PATH: its status and how long it took, and
                                for how long each trickling connection lasted
"""
import base64
import http.client
import json
import selectors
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


def raw(port, data, wait, half_close=False):
    sock = socket.create_connection((HOST, port), timeout=20)
    sock.sendall(data)
    if half_close:
        sock.shutdown(socket.SHUT_WR)
    # One deadline for the whole reply, however its pieces come: a server
    # that pauses is waited for, never taken to have finished.
    deadline = time.time() + wait
    received = b""
    closed = False
    try:
        while time.time() < deadline:
            sock.settimeout(max(0.01, deadline - time.time()))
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
    # A name given as "hex:..." is sent as those bytes, else as UTF-8.
    name_bytes = bytes.fromhex(name[4:]) if name.startswith("hex:") else name.encode()
    body = ("--%s\r\nContent-Disposition: form-data; name=\"file\"; filename=\"" % boundary).encode() + \
        name_bytes + b"\"\r\nContent-Type: application/octet-stream\r\n\r\n" + data + \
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
    took = [[] for _ in range(count)]
    deadline = time.time() + seconds

    def loop(index):
        while time.time() < deadline:
            start = time.monotonic()
            if get(port, path)["status"] == 200:
                answered[index] += 1
                took[index].append(time.monotonic() - start)

    threads = [threading.Thread(target=loop, args=(i,)) for i in range(count)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    times = sorted(sum(took, []))
    median = times[len(times) // 2] * 1000.0 if times else 0.0
    fastest = times[0] * 1000.0 if times else 0.0
    return {"perSecond": sum(answered) / seconds, "medianMs": median, "fastestMs": fastest}


def resident_kb(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def tcp_queues():
    """The send and receive queues (bytes) of every IPv4 TCP socket of the
    host by its local and remote address, as the kernel lists them."""
    queues = {}
    with open("/proc/net/tcp") as table:
        next(table)
        for line in table:
            fields = line.split()
            sending, receiving = (int(queue, 16) for queue in fields[4].split(":"))
            queues[(fields[1], fields[2])] = (sending, receiving)
    return queues


def proc_address(address, port):
    """An IPv4 address and port as /proc/net/tcp writes them."""
    return "%08X:%04X" % (int.from_bytes(socket.inet_aton(address), "little"), port)


def taken_by_peer(sock, port):
    """Whether the server on port has read every byte sent on sock: nothing
    waits in this end's send queue nor in the server's receive queue."""
    own = proc_address(*sock.getsockname())
    server = proc_address(HOST, port)
    queues = tcp_queues()
    return queues.get((own, server), (0, 0))[0] == 0 and queues.get((server, own), (0, 0))[1] == 0


def holduploads(port, pid, count, size, peers=1):
    """All uploads are sent side by side; one that is answered is closed, as
    a browser would, so that the server can serve the next."""
    boundary = b"--heldupload"
    before = resident_kb(pid)
    uploads = []
    for index in range(count):
        source = "127.0.0.%d" % (1 + index % peers)
        sock = socket.create_connection((HOST, port), timeout=20, source_address=(source, 0))
        sock.setblocking(False)
        head = (b"POST /upload HTTP/1.1\r\nHost: meter\r\nContent-Type: multipart/form-data; boundary=" + boundary
                + b"\r\n\r\n--" + boundary + b"\r\nContent-Disposition: form-data; name=\"f\"; "
                + b"filename=\"held%d.bin\"\r\n\r\n" % index)
        uploads.append({"sock": sock, "pending": head, "left": size, "status": 0, "reply": b"", "done": False})
    piece = b"u" * 65536
    deadline = time.time() + 60
    selector = selectors.DefaultSelector()
    for upload in uploads:
        selector.register(upload["sock"], selectors.EVENT_READ | selectors.EVENT_WRITE, upload)

    def sending():
        return any(not upload["done"] and (upload["pending"] or upload["left"] > 0) for upload in uploads)

    def take_reply(upload):
        sock = upload["sock"]
        try:
            data = sock.recv(4096)
        except BlockingIOError:
            return
        except OSError:
            data = b""
        upload["reply"] += data
        if data and b"\r\n" not in upload["reply"]:
            return
        parts = upload["reply"].split(b" ")
        upload["status"] = int(parts[1]) if len(parts) > 1 and parts[1].isdigit() else -1
        selector.unregister(sock)
        sock.close()
        upload["done"] = True

    while sending() and time.time() < deadline:
        for key, events in selector.select(timeout=0.5):
            upload = key.data
            if events & selectors.EVENT_READ:
                take_reply(upload)
                if upload["done"]:
                    continue
            if events & selectors.EVENT_WRITE:
                if not upload["pending"] and upload["left"] > 0:
                    upload["pending"] = piece[:min(upload["left"], len(piece))]
                    upload["left"] -= len(upload["pending"])
                try:
                    sent = upload["sock"].send(upload["pending"])
                except BlockingIOError:
                    sent = 0
                except OSError:
                    sent = len(upload["pending"])
                upload["pending"] = upload["pending"][sent:]
                if not upload["pending"] and upload["left"] == 0:
                    # All but the end is sent: the upload is held open.
                    selector.modify(upload["sock"], selectors.EVENT_READ, upload)
    # A busy server may still be reading what the kernel took: the uploads
    # are looked at once it has read every byte sent or answered.
    while time.time() < deadline and not all(upload["done"] or taken_by_peer(upload["sock"], port)
                                             for upload in uploads):
        for key, events in selector.select(timeout=0.1):
            take_reply(key.data)
    # What the server answered to the bytes it read goes out before it has
    # served a later request whole: once /info is answered, every answer
    # to an upload has come, and one that has not is none.
    get(port, "/info")
    ready = selector.select(timeout=0)
    while ready:
        for key, events in ready:
            take_reply(key.data)
        ready = selector.select(timeout=0)
    after = resident_kb(pid)
    statuses = [upload["status"] for upload in uploads]
    for upload in uploads:
        if not upload["done"]:
            upload["sock"].close()
    return {"rssBeforeKb": before, "rssAfterKb": after, "statuses": statuses}


def trickle(port, count, seconds, source, path):
    sockets = []
    for _ in range(count):
        sock = socket.socket()
        sock.bind((source, 0))
        sock.settimeout(5)
        sock.connect((HOST, port))
        sock.setblocking(False)
        sockets.append(sock)
    start = time.time()
    lasted = [None] * count
    request = b"GET / HTTP/1.0\r\nX-Slow: " + b"x" * 1000
    result = {}

    def one_request():
        time.sleep(0.5)
        begin = time.time()
        try:
            result["status"] = get(port, path)["status"]
        except Exception as error:  # noqa: BLE001 - a failure is the answer
            result["status"] = str(error)
        result["getSeconds"] = time.time() - begin

    getter = threading.Thread(target=one_request)
    getter.start()
    sent = 0
    while time.time() - start < seconds and None in lasted:
        for index, sock in enumerate(sockets):
            if lasted[index] is not None:
                continue
            try:
                if sock.recv(1) == b"":
                    lasted[index] = time.time() - start
                    continue
            except BlockingIOError:
                pass
            except OSError:
                lasted[index] = time.time() - start
                continue
            try:
                sock.send(request[sent % len(request):sent % len(request) + 1])
            except BlockingIOError:
                pass
            except OSError:
                lasted[index] = time.time() - start
        sent += 1
        time.sleep(0.3)
    getter.join()
    for sock in sockets:
        sock.close()
    result["lasted"] = [seconds if value is None else value for value in lasted]
    return result


def main():
    port = int(sys.argv[1])
    command = sys.argv[2]
    arguments = sys.argv[3:]
    if command == "get":
        result = get(port, arguments[0])
    elif command == "raw":
        result = raw(port, bytes.fromhex(arguments[0]), float(arguments[1]), arguments[2:3] == ["halfclose"])
    elif command == "upload":
        result = upload(port, arguments[0], arguments[1], bytes.fromhex(arguments[2]))
    elif command == "parallel":
        result = parallel(port, int(arguments[0]), arguments[1])
    elif command == "hold":
        result = hold(port, int(arguments[0]), float(arguments[1]))
    elif command == "holduploads":
        result = holduploads(port, *(int(argument) for argument in arguments[:4]))
    elif command == "trickle":
        result = trickle(port, int(arguments[0]), float(arguments[1]), arguments[2], arguments[3])
    elif command == "rate":
        result = rate(port, int(arguments[0]), float(arguments[1]), arguments[2])
    else:
        raise SystemExit("unknown command " + command)
    print(json.dumps(result))


if __name__ == "__main__":
    main()
