#!/usr/bin/env python3
"""A local collection server for maintainers: it receives the analytics batches the game uploads and
prints each event as it arrives, so a tester can watch events while playing.

    tools/analytics_collector.py --port 8765
    build/dev/titan --set analytics.amplitude.prod_url=http://127.0.0.1:8765/events

Each event is printed once: a batch sent again (after a lost answer) is recognised by its events'
"insert_id". Keys and device ids are shown only as short hashes. --refuse N answers the first N batches
with 503, to watch the game keep its queue and send it again later.
"""

import argparse
import hashlib
import json
import sys
import threading
from datetime import datetime, timezone
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

MAX_BODY_BYTES = 1 << 20


def short_hash(prefix, text):
    if not text:
        return prefix + ":empty"
    return prefix + ":" + hashlib.sha256(str(text).encode("utf-8")).hexdigest()[:8]


def identifying(name):
    return name in ("idfa", "idfv", "gaid", "adid", "advertising_id", "user_id") or name.endswith("device_id")


def shown_properties(properties):
    if not isinstance(properties, dict):
        return {}
    return {k: short_hash("id", v) if identifying(k) else v for k, v in properties.items()}


class Collector:
    def __init__(self, refuse, out):
        self.lock = threading.Lock()
        self.seen = set()
        self.count = 0
        self.refuse = refuse
        self.out = out

    def take(self, batch):
        """Prints the new events of a batch; returns how many were new."""
        events = batch.get("events")
        if not isinstance(events, list):
            raise ValueError("the batch has no list of events")
        new = 0
        with self.lock:
            key = short_hash("secret", batch.get("api_key", ""))
            for event in events:
                if not isinstance(event, dict):
                    continue
                insert_id = event.get("insert_id")
                if insert_id is not None:
                    if insert_id in self.seen:
                        continue
                    self.seen.add(insert_id)
                self.count += 1
                new += 1
                when = datetime.now(timezone.utc).strftime("%H:%M:%S")
                props = json.dumps(shown_properties(event.get("event_properties")), ensure_ascii=False)
                print(f"[{when}] #{self.count} {event.get('event_type', '?')} {props} (key {key})",
                      file=self.out, flush=True)
        return new


def make_handler(collector):
    class Handler(BaseHTTPRequestHandler):
        def answer(self, status, body):
            data = json.dumps(body).encode("utf-8")
            self.send_response(status)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

        def do_POST(self):
            if self.path.split("?")[0] != "/events":
                return self.answer(404, {"error": "unknown path"})
            length = int(self.headers.get("Content-Length") or 0)
            if length > MAX_BODY_BYTES:
                return self.answer(413, {"error": "batch too large"})
            body = self.rfile.read(length)
            with collector.lock:
                refuse = collector.refuse > 0
                if refuse:
                    collector.refuse -= 1
            if refuse:
                print("(refused a batch with 503)", file=collector.out, flush=True)
                return self.answer(503, {"error": "refusing on purpose"})
            try:
                batch = json.loads(body.decode("utf-8"))
                if not isinstance(batch, dict):
                    raise ValueError("the body is not a JSON object")
                new = collector.take(batch)
            except (ValueError, UnicodeDecodeError) as error:
                return self.answer(400, {"error": str(error)[:200]})
            self.answer(200, {"code": 200, "events_ingested": new})

        def log_message(self, *args):
            pass

    return Handler


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--host", default="127.0.0.1", help="address to listen on (default 127.0.0.1)")
    parser.add_argument("--port", type=int, default=8765, help="port (0: any free one; default 8765)")
    parser.add_argument("--refuse", type=int, default=0, help="answer the first N batches with 503")
    args = parser.parse_args()
    collector = Collector(args.refuse, sys.stdout)
    server = ThreadingHTTPServer((args.host, args.port), make_handler(collector))
    print(f"collecting on http://{args.host}:{server.server_address[1]}/events", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
