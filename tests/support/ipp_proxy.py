#!/usr/bin/env python3
"""ipp_proxy.py LISTEN UPSTREAM RULES: a relay between CUPS clients and a scheduler, both on
Unix sockets, that holds back or drops single answers by IPP operation, for the print fault
tests. Clients reach it with CUPS_SERVER=LISTEN.

RULES is a file of lines "OPERATION drop" or "OPERATION hold SECONDS" (OPERATION as IPP names
it: Create-Job, Release-Job, Get-Job-Attributes...). It is read at every request; the first
line that names the request's operation is taken out of the file and applies to that request's
answer alone: "drop" closes the client's connection instead of passing the answer on (the
scheduler has carried the request out), "hold" passes it on that many seconds late. Every
request is written to RULES.log with what was done to it."""

import asyncio
import os
import sys

OPERATIONS = {
    0x0002: "Print-Job", 0x0004: "Validate-Job", 0x0005: "Create-Job",
    0x0006: "Send-Document", 0x0008: "Cancel-Job", 0x0009: "Get-Job-Attributes",
    0x000A: "Get-Jobs", 0x000B: "Get-Printer-Attributes", 0x000C: "Hold-Job",
    0x000D: "Release-Job", 0x4001: "CUPS-Get-Default", 0x4002: "CUPS-Get-Printers",
}


class Closed(Exception):
    pass


async def read_head(reader):
    try:
        return await reader.readuntil(b"\r\n\r\n")
    except (asyncio.IncompleteReadError, ConnectionError) as e:
        raise Closed() from e


def framing(head):
    length, chunked = None, False
    for line in head.split(b"\r\n")[1:]:
        name, _, value = line.partition(b":")
        name = name.strip().lower()
        if name == b"content-length":
            length = int(value.strip())
        elif name == b"transfer-encoding" and b"chunked" in value.lower():
            chunked = True
    return length, chunked


async def body_pieces(reader, head, until_close):
    """The message body as it comes, framing included."""
    length, chunked = framing(head)
    try:
        if chunked:
            while True:
                line = await reader.readuntil(b"\r\n")
                size = int(line.split(b";")[0].strip(), 16)
                data = await reader.readexactly(size + 2) if size else b""
                yield line + data
                if size == 0:
                    while True:
                        trailer = await reader.readuntil(b"\r\n")
                        yield trailer
                        if trailer == b"\r\n":
                            return
        elif length is not None:
            left = length
            while left:
                data = await reader.read(min(left, 65536))
                if not data:
                    raise Closed()
                left -= len(data)
                yield data
        elif until_close:
            while data := await reader.read(65536):
                yield data
    except (asyncio.IncompleteReadError, ConnectionError) as e:
        raise Closed() from e


def take_rule(rules, operation):
    try:
        with open(rules) as f:
            lines = f.read().splitlines()
    except FileNotFoundError:
        return None
    for i, line in enumerate(lines):
        words = line.split()
        if words and words[0] == operation:
            del lines[i]
            with open(rules + ".tmp", "w") as f:
                f.write("".join(l + "\n" for l in lines))
            os.replace(rules + ".tmp", rules)
            return words[1:]
    return None


def log(rules, text):
    with open(rules + ".log", "a") as f:
        f.write(text + "\n")


async def relay(client_r, client_w, upstream, rules):
    try:
        up_r, up_w = await asyncio.open_unix_connection(upstream)
    except OSError:
        client_w.close()
        return
    # What to do to the answer of each request, in their order on this connection.
    actions = asyncio.Queue()

    async def requests():
        while True:
            head = await read_head(client_r)
            up_w.write(head)
            operation, action, first = None, None, True
            async for piece in body_pieces(client_r, head, False):
                if first and operation is None:
                    # A chunk's size line comes before the IPP header in a chunked body.
                    data = piece.split(b"\r\n", 1)[1] if framing(head)[1] else piece
                    if len(data) >= 4:
                        code = int.from_bytes(data[2:4], "big")
                        operation = OPERATIONS.get(code, "0x%04x" % code)
                        action = take_rule(rules, operation)
                        log(rules, "%s %s" % (operation, " ".join(action or ["pass"])))
                    first = False
                up_w.write(piece)
                await up_w.drain()
            await up_w.drain()
            await actions.put(action)

    async def answers():
        while True:
            head = await read_head(up_r)
            interim = head.split(b" ", 2)[1:2] == [b"100"]
            action = None if interim else await actions.get()
            if action and action[0] == "drop":
                raise Closed()
            if action and action[0] == "hold":
                await asyncio.sleep(float(action[1]))
            client_w.write(head)
            if not interim:
                async for piece in body_pieces(up_r, head, True):
                    client_w.write(piece)
            await client_w.drain()

    tasks = [asyncio.ensure_future(requests()), asyncio.ensure_future(answers())]
    try:
        await asyncio.wait(tasks, return_when=asyncio.FIRST_COMPLETED)
    finally:
        for t in tasks:
            t.cancel()
        for w in (client_w, up_w):
            try:
                w.close()
            except Exception:
                pass


async def main(listen, upstream, rules):
    if os.path.exists(listen):
        os.unlink(listen)
    server = await asyncio.start_unix_server(
        lambda r, w: relay(r, w, upstream, rules), path=listen)
    # A test that dies does not leave its relay behind.
    owner = os.getppid()
    async with server:
        while os.getppid() == owner:
            await asyncio.sleep(0.5)


if __name__ == "__main__":
    asyncio.run(main(*sys.argv[1:4]))
