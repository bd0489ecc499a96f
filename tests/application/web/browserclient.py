#!/usr/bin/env python3
"""Drives headless Chromium through chromedriver's HTTP API (W3C WebDriver).

Usage: browserclient.py CHROMEDRIVER URL; prints one JSON object: the live
screen picture's natural size once it has loaded, the number of rows of the
device description, and the status line after a click on the first global
key.
"""
import json
import socket
import subprocess
import sys
import time
import urllib.request


def free_port():
    with socket.socket() as sock:
        sock.bind(("127.0.0.1", 0))
        return sock.getsockname()[1]


def call(base, method, path, body=None):
    data = json.dumps(body).encode() if body is not None else None
    request = urllib.request.Request(base + path, data=data, method=method,
                                     headers={"Content-Type": "application/json"})
    with urllib.request.urlopen(request, timeout=60) as response:
        return json.loads(response.read())["value"]


def wait_for(check, seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        try:
            value = check()
        except OSError:
            value = None
        if value:
            return value
        time.sleep(0.1)
    return check()


def main():
    driver, url = sys.argv[1], sys.argv[2]
    port = free_port()
    process = subprocess.Popen([driver, "--port=%d" % port], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    base = "http://127.0.0.1:%d" % port
    result = {}
    try:
        wait_for(lambda: call(base, "GET", "/status").get("ready"), 20)
        options = {"args": ["--headless", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage"]}
        session = call(base, "POST", "/session",
                       {"capabilities": {"alwaysMatch": {"goog:chromeOptions": options}}})["sessionId"]
        prefix = "/session/" + session
        try:
            call(base, "POST", prefix + "/url", {"url": url})

            def script(text):
                return call(base, "POST", prefix + "/execute/sync", {"script": text, "args": []})

            size = wait_for(lambda: script(
                "var s = document.getElementById('screen');"
                "return s.complete && s.naturalWidth > 0 ? [s.naturalWidth, s.naturalHeight] : null;"), 30)
            result["screen"] = size
            result["infoRows"] = wait_for(lambda: script("return document.getElementsByTagName('tr').length;"), 20)
            element = call(base, "POST", prefix + "/element", {"using": "css selector", "value": "#key1"})
            call(base, "POST", prefix + "/element/%s/click" % list(element.values())[0], {})
            result["status"] = wait_for(lambda: script("return document.getElementById('status').textContent;"), 20)
        finally:
            call(base, "DELETE", prefix)
    finally:
        process.terminate()
        process.wait(20)
    print(json.dumps(result))


if __name__ == "__main__":
    main()
