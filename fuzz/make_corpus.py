#!/usr/bin/env python3
"""Writes the small seed corpus of each fuzz harness into OUT/<harness>/, with the kept reproducers.

Usage: make_corpus.py OUT
"""
import json
import pathlib
import shutil
import struct
import sys
import zlib

HERE = pathlib.Path(__file__).resolve().parent


def frame(command, protocol, payload, deflate=False):
    body = payload
    if deflate:
        c = zlib.compressobj(6, zlib.DEFLATED, -15, 8)
        body = c.compress(payload) + c.flush()
    total = 20 + len(body)
    head = struct.pack(">HHIHHIHBB", 0xFFFE, 0, total, 0, command, 7, 1, protocol, 1 if deflate else 0)
    return head + body


def socket_frames():
    yield "ping_time", frame(0, 0, b'{"time":1700000123}')
    yield "ping_json", frame(0, 1, b'"{\\"time\\":5}"')
    yield "json", frame(5, 1, b'{"k":[1,2,{"a":null}]}')
    yield "json_deflated", frame(5, 1, json.dumps({"list": list(range(40))}).encode(), deflate=True)
    yield "text", frame(9, 0, "hé".encode())
    yield "protobuf", frame(3, 2, b"\x0a\x05first")
    yield "empty", frame(1, 1, b"")
    yield "deep_within_bound", frame(5, 1, b"[" * 200 + b"]" * 200, deflate=True)


def record(kind, obj):
    return bytes([kind]) + json.dumps(obj, separators=(",", ":")).encode()


def records():
    yield "message", record(0, {"message_id": "556172869218787328", "channel_id": "c1", "content": "hi",
                                "ttl": 60, "time": 1700000000, "reactions": {"x": {"count": 1}},
                                "attachments": [{"url": "https://a.b/c"}]})
    yield "community", record(1, {"community_id": "1", "description": "d", "icon": "i", "name": "n",
                                  "owner_id": "o", "invite_pause": 1700000000, "joined_at": 1.7e9,
                                  "channels": [{"channel_id": "2", "parent_id": "1"}]})
    yield "channel", record(2, {"channel_id": "2", "community_id": "1", "name": "general", "type": 0,
                                "permission_overwrites": []})
    yield "user", record(3, {"user_id": "1", "nickname": "n", "joined_at": 1700000000, "community_joined_at": 0})
    # Contents that are JSON text of their own, nested at the parser's bound and one past it.
    for depth in (256, 257):
        inner = "[" * (depth - 3) + "]" * (depth - 3)  # inside the content object, its list and an operation
        rich = '{"content":[{"insert":"x","attributes":' + inner + '}]}'
        yield f"rich_text_depth_{depth}", record(0, {"message_id": "1", "channel_id": "1", "type": 7,
                                                     "content": rich})
        call = '{"userIds":' + "[" * (depth - 1) + "]" * (depth - 1) + "}"
        yield f"call_depth_{depth}", record(0, {"message_id": "1", "channel_id": "1", "type": 6, "content": call,
                                                "call": {"started_at": "s"}})


def box_value(tag, payload=b""):
    return bytes([tag]) + payload


def text(s):
    b = s.encode()
    return box_value(4, struct.pack("<I", len(b)) + b)


def i64(tag, v):
    return box_value(tag, struct.pack("<q", v))


def box_values():
    yield "null", box_value(0)
    yield "int", i64(1, -5)
    yield "double", box_value(2, struct.pack("<d", 1.5))
    yield "bool", box_value(3, b"\x01")
    yield "text", text("hello")
    yield "bigint", i64(5, 556172869218787328)
    yield "datetime", i64(6, 1700000000000)
    yield "duration", i64(7, 1000000)
    yield "list", box_value(8, struct.pack("<I", 3) + i64(1, 1) + text("a") + box_value(0))
    yield "set", box_value(9, struct.pack("<I", 3) + i64(1, 1) + i64(1, 1) + i64(1, 2))
    yield "map", box_value(10, struct.pack("<I", 1) + text("k") + i64(1, 2))
    # Adapter values, as the store's layout fixtures hold them.
    yield "read_state", bytes.fromhex("0b0d0600050500000000000000010102000000000000000204010000006303000405070000"
                                      "0000000000060901000000050900000000000000")
    yield "uri", bytes.fromhex("0bdf040d00000068747470733a2f2f612e622f63")
    yield "mute_prefs", bytes.fromhex("0b1202000001 06e803000000000000".replace(" ", ""))
    yield "channel_type", bytes.fromhex("0b047f")


def box_frame(op, key, value=b""):
    body = bytes([op]) + text(key) + value
    return struct.pack("<II", len(body), zlib.crc32(body)) + body


def box_files():
    header = b"KVBX" + bytes([1, 0]) + bytes(10)
    yield "empty_box", header
    yield "entries", header + box_frame(1, "a", text("x")) + box_frame(1, "b", i64(1, 3)) + box_frame(2, "a")
    yield "cleared", header + box_frame(1, "a", text("x")) + box_frame(3, "") + box_frame(1, "c", box_value(0))
    yield "set_entry", header + box_frame(1, "s", box_value(9, struct.pack("<I", 2) + i64(1, 1) + i64(1, 1)))
    yield "cut_short", (header + box_frame(1, "a", text("xyz")))[:-2]


def main():
    out = pathlib.Path(sys.argv[1])
    sets = {
        "fuzz_socket_frame": socket_frames(),
        "fuzz_records": records(),
        "fuzz_box_value": box_values(),
        "fuzz_box_file": box_files(),
    }
    # Every kept reproducer goes to every harness: an input that crashed one decoder is a fair test of the others.
    kept = sorted(p for p in (HERE / "repro").iterdir() if p.is_file())
    for harness, seeds in sets.items():
        folder = out / harness
        folder.mkdir(parents=True, exist_ok=True)
        for name, data in seeds:
            (folder / name).write_bytes(data)
        for path in kept:
            shutil.copyfile(path, folder / path.name)


if __name__ == "__main__":
    main()
