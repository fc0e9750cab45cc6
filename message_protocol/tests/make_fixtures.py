#!/usr/bin/python3
# Writes the frame fixtures used by message_protocol_test.cpp with an
# encoder independent of ours (Debian's python3 zlib). Run once; paste output.
import struct, zlib

def frame(command, seq, kind, payload, compress):
    body = payload
    if compress:
        c = zlib.compressobj(6, zlib.DEFLATED, -15, 8, zlib.Z_DEFAULT_STRATEGY)
        body = c.compress(payload) + c.flush()
    return struct.pack(">HHIHHIHBB", 0xFFFE, 0, 20 + len(body), 0, command, seq, 1, kind, 1 if compress else 0) + body

bind = b'{"token":"t0k","properties":{"os":"windows","system_locale":"en_US","device":"dev-1"}}'
print("ping", frame(0, 0, 0, b"", False).hex())
print("bind", frame(1, 7, 1, bind, True).hex())
text = ("hello frame " * 40).encode()
print("text", frame(3, 0x01020304, 0, text, True).hex())
