#!/usr/bin/python3
"""An SMTP server (aiosmtpd) and a small POP3 server on loopback for the mail
tests.

    smtp_peer.py --dir DIR [--tls] [--auth USER:PASSWORD] [--pop] [--refuse ADDRESS ...]
                 [--tempfail N] [--permfail N] [--permfail-reply TEXT] [--drop N]
                 [--drop-inside N] [--slow N] [--slow-seconds S] [--no-ehlo]
                 [--starttls-reply TEXT] [--relay-needs-login]

Listens on ports chosen by the system and prints one JSON line on stdout:
{"smtp": port, "pop": port or 0, "ca": certificate file or ""}. With --tls
the SMTP server offers STARTTLS with a certificate made for this run (for
127.0.0.1); with --auth it demands a login (after STARTTLS when --tls) with
that user and password; with --pop a POP3 server takes the same login;
each --refuse address is refused at RCPT with a 550 reply. The first N
messages are answered at the end of DATA with a 451 reply (--tempfail) or a
554 reply (--permfail), or their connection is dropped there without a reply
(--drop); those messages are not written. --permfail-reply replaces the
554 reply of --permfail (for instance "552 5.3.4 Message too big"). With
--drop-inside the first N messages lose their connection inside DATA, after
the first line of the message and before its end. With --slow the first N
messages are written at once but answered with 250 only after S seconds
(--slow-seconds, 3 by default), as a server slower than its client's
patience. The counts are used up in the order drop-inside, drop, tempfail,
permfail, slow. With --no-ehlo the server does not speak ESMTP: EHLO is
answered "502 5.5.2 EHLO not implemented" and HELO is taken. With
--starttls-reply (and --tls) STARTTLS is offered but answered with that
reply, the session going on in clear. With --relay-needs-login (and --auth)
the login is offered but not demanded, and every recipient of a session
that has not logged in is refused at RCPT with "554 5.7.1 Relay access
denied", as a server that relays only for its users. Without it, --auth
demands the login: MAIL before it is answered "530 5.7.0 Authentication
required".

Each message received is parsed with the standard email package and written
as DIR/msg-N.json (N from 1): envelope, headers, body, attachments (MIME
parts and uuencoded blocks, base64), whether TLS and the login were in use,
and how many POP3 logins had succeeded before it. The server stops when its
standard input closes.
"""
import argparse
import asyncio
import base64
import binascii
import email
import email.policy
import json
import logging
import os
import ssl
import subprocess
import sys
import threading
import warnings

warnings.filterwarnings("ignore")
# The server's own log (refused handshakes, deprecation notes) is noise in
# the test output; what the tests check is in the JSON files.
logging.disable(logging.CRITICAL)

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword

state = {"count": 0, "pop_logins": 0, "pop_refused": 0, "tempfail": 0, "permfail": 0, "drop": 0,
         "drop_inside": 0, "slow": 0}


def make_certificate(folder):
    cert = os.path.join(folder, "peer-cert.pem")
    key = os.path.join(folder, "peer-key.pem")
    subprocess.run(
        ["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
         "-nodes", "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1",
         "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return cert, key


def uu_blocks(text):
    blocks = []
    lines = text.replace("\r\n", "\n").split("\n")
    i = 0
    while i < len(lines):
        if lines[i].startswith("begin "):
            name = lines[i].split(" ", 2)[2]
            data = b""
            i += 1
            while i < len(lines) and lines[i] not in ("end", "`"):
                if lines[i]:
                    data += binascii.a2b_uu(lines[i])
                i += 1
            blocks.append({"name": name, "data": base64.b64encode(data).decode()})
        i += 1
    return blocks


def describe(envelope, session):
    raw = envelope.original_content or envelope.content
    msg = email.message_from_bytes(raw, policy=email.policy.default)
    body_part = msg.get_body(preferencelist=("html", "plain"))
    body = body_part.get_content() if body_part is not None else ""
    attachments = []
    for part in msg.iter_attachments():
        attachments.append({
            "filename": part.get_filename(),
            "content_type": part.get_content_type(),
            "data": base64.b64encode(part.get_payload(decode=True) or b"").decode(),
        })
    headers = {}
    for k in msg.keys():
        headers.setdefault(k.lower(), str(msg[k]))
    return {
        "mail_from": envelope.mail_from,
        "rcpt_tos": envelope.rcpt_tos,
        "tls": session.ssl is not None,
        "login": (session.auth_data.login.decode()
                  if session.authenticated and isinstance(session.auth_data, LoginPassword) else None),
        "pop_logins": state["pop_logins"],
        "headers": headers,
        "subject": str(msg["subject"] or ""),
        "body_type": body_part.get_content_type() if body_part is not None else "",
        "body": body,
        "attachments": attachments,
        "uu": uu_blocks(body) if "begin " in body else [],
        "raw": base64.b64encode(raw).decode(),
    }


class Handler:
    def __init__(self, folder, refused=(), permfail_reply="554 5.6.0 Message refused", slow_seconds=3.0,
                 relay_needs_login=False):
        self.folder = folder
        self.relay_needs_login = relay_needs_login
        self.refused = {a.lower() for a in refused}
        self.permfail_reply = permfail_reply
        self.slow_seconds = slow_seconds

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if self.relay_needs_login and not session.authenticated:
            return "554 5.7.1 <%s>: Relay access denied" % address
        if address.lower() in self.refused:
            return "550 5.1.1 <%s>: Recipient address rejected" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        if state["drop"] > 0:
            state["drop"] -= 1
            server.transport.abort()
            return "421 4.4.2 Connection dropped"
        if state["tempfail"] > 0:
            state["tempfail"] -= 1
            return "451 4.3.0 Temporary failure, try again later"
        if state["permfail"] > 0:
            state["permfail"] -= 1
            return self.permfail_reply
        state["count"] += 1
        path = os.path.join(self.folder, "msg-%d.json" % state["count"])
        with open(path + ".tmp", "w", encoding="utf-8") as f:
            json.dump(describe(envelope, session), f)
        os.replace(path + ".tmp", path)
        if state["slow"] > 0:
            state["slow"] -= 1
            await asyncio.sleep(self.slow_seconds)
        return "250 Message accepted for delivery"


class PeerSmtp(SMTP):
    """aiosmtpd's server with the faults of the options: no ESMTP, a line
    dropped in the middle of the message."""

    def __init__(self, handler, no_ehlo=False, starttls_reply="", **kw):
        super().__init__(handler, **kw)
        self.no_ehlo = no_ehlo
        self.starttls_reply = starttls_reply

    async def smtp_STARTTLS(self, arg):
        if self.starttls_reply:
            await self.push(self.starttls_reply)
            return
        await super().smtp_STARTTLS(arg)

    async def smtp_EHLO(self, hostname):
        if self.no_ehlo:
            await self.push("502 5.5.2 EHLO not implemented")
            return
        await super().smtp_EHLO(hostname)

    async def smtp_DATA(self, arg):
        ready = (self.envelope.rcpt_tos and not arg and self.session.host_name
                 and not (self._auth_required and not self.session.authenticated))
        if state["drop_inside"] > 0 and ready:
            state["drop_inside"] -= 1
            await self.push("354 End data with <CR><LF>.<CR><LF>")
            await self._reader.readuntil(b"\r\n")
            self.transport.abort()
            return
        await super().smtp_DATA(arg)


def authenticator_for(user, password):
    def check(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword)
              and auth_data.login.decode() == user and auth_data.password.decode() == password)
        return AuthResult(success=ok, handled=False, auth_data=auth_data if ok else None)
    return check


class Pop3(asyncio.Protocol):
    def __init__(self, user, password):
        self.user, self.password = user, password
        self.given_user = None
        self.buffer = b""

    def connection_made(self, transport):
        self.transport = transport
        transport.write(b"+OK POP3 ready\r\n")

    def data_received(self, data):
        self.buffer += data
        while b"\r\n" in self.buffer:
            line, self.buffer = self.buffer.split(b"\r\n", 1)
            self.command(line.decode("utf-8", "replace"))

    def command(self, line):
        verb, _, arg = line.partition(" ")
        verb = verb.upper()
        w = self.transport.write
        if verb == "CAPA":
            w(b"+OK\r\nUSER\r\n.\r\n")
        elif verb == "USER":
            self.given_user = arg
            w(b"+OK\r\n")
        elif verb == "PASS":
            if self.given_user == self.user and arg == self.password:
                state["pop_logins"] += 1
                w(b"+OK logged in\r\n")
            else:
                state["pop_refused"] += 1
                w(b"-ERR invalid login\r\n")
        elif verb in ("LIST", "STAT", "NOOP"):
            w(b"+OK 0 messages\r\n.\r\n" if verb == "LIST" else b"+OK 0 0\r\n")
        elif verb == "QUIT":
            w(b"+OK bye\r\n")
            self.transport.close()
        else:
            w(b"-ERR unknown command\r\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--dir", required=True)
    ap.add_argument("--tls", action="store_true")
    ap.add_argument("--auth", default="")
    ap.add_argument("--pop", action="store_true")
    ap.add_argument("--refuse", action="append", default=[])
    ap.add_argument("--tempfail", type=int, default=0)
    ap.add_argument("--permfail", type=int, default=0)
    ap.add_argument("--permfail-reply", default="554 5.6.0 Message refused")
    ap.add_argument("--drop", type=int, default=0)
    ap.add_argument("--drop-inside", type=int, default=0)
    ap.add_argument("--slow", type=int, default=0)
    ap.add_argument("--slow-seconds", type=float, default=3.0)
    ap.add_argument("--no-ehlo", action="store_true")
    ap.add_argument("--starttls-reply", default="")
    ap.add_argument("--relay-needs-login", action="store_true")
    args = ap.parse_args()
    state["tempfail"], state["permfail"], state["drop"] = args.tempfail, args.permfail, args.drop
    state["drop_inside"], state["slow"] = args.drop_inside, args.slow

    user, _, password = args.auth.partition(":")
    ctx = None
    cert = ""
    if args.tls:
        cert, key = make_certificate(args.dir)
        ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        ctx.load_cert_chain(cert, key)

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    handler = Handler(args.dir, args.refuse, args.permfail_reply, args.slow_seconds, args.relay_needs_login)

    def factory():
        kw = {"tls_context": ctx, "hostname": "peer.test", "loop": loop}
        if args.auth:
            kw.update(authenticator=authenticator_for(user, password), auth_required=not args.relay_needs_login,
                      auth_require_tls=bool(args.tls))
        return PeerSmtp(handler, no_ehlo=args.no_ehlo, starttls_reply=args.starttls_reply, **kw)

    smtp = loop.run_until_complete(loop.create_server(factory, "127.0.0.1", 0))
    pop_port = 0
    if args.pop:
        pop = loop.run_until_complete(loop.create_server(lambda: Pop3(user, password), "127.0.0.1", 0))
        pop_port = pop.sockets[0].getsockname()[1]
    print(json.dumps({"smtp": smtp.sockets[0].getsockname()[1], "pop": pop_port, "ca": cert}), flush=True)

    def wait_stdin():
        sys.stdin.read()
        loop.call_soon_threadsafe(loop.stop)
    threading.Thread(target=wait_stdin, daemon=True).start()
    loop.run_forever()


if __name__ == "__main__":
    main()
