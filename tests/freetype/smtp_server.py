#!/usr/bin/env python3
"""A mail server on loopback for the mail tests (aiosmtpd).

Every message it accepts is written to OUT/NNN.eml, with its envelope recipients in
OUT/NNN.rcpt. Recipients whose address starts with "refuse" are refused with a 550 reply.
With --cert/--key it offers STARTTLS and requires it before AUTH; --user/--password set
the only login it accepts. It prints its port on the first line once it is listening and
runs until its standard input closes.
"""
import argparse
import asyncio
import os
import socket
import ssl
import sys

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


class Handler:
    def __init__(self, out):
        self.out = out
        self.count = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower().startswith("refuse"):
            return "550 5.1.1 <%s>: Recipient address rejected: mailbox unavailable" % address
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        base = os.path.join(self.out, "%03d" % self.count)
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content or envelope.content)
        with open(base + ".rcpt", "w") as f:
            f.write("\n".join(envelope.rcpt_tos))
        return "250 Message accepted for delivery"


class Login:
    def __init__(self, user, password, log):
        self.user = user
        self.password = password
        self.log = log

    def __call__(self, server, session, envelope, mechanism, auth_data):
        ok = isinstance(auth_data, LoginPassword) and auth_data.login.decode() == self.user \
            and auth_data.password.decode() == self.password
        with open(self.log, "a") as f:
            f.write("%s %s tls=%s\n" % (mechanism, "ok" if ok else "refused", session.ssl is not None))
        # Not handled here: the server itself answers 235 or 535.
        return AuthResult(success=ok, handled=False)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--out", required=True)
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--user", default="learner")
    p.add_argument("--password", default="secret")
    args = p.parse_args()

    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]

    kwargs = dict(hostname="127.0.0.1", port=port,
                  authenticator=Login(args.user, args.password, os.path.join(args.out, "auth.log")),
                  auth_require_tls=True)
    if args.cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)
        kwargs.update(tls_context=context, require_starttls=True)
    controller = Controller(Handler(args.out), **kwargs)
    controller.start()
    print(port, flush=True)
    try:
        sys.stdin.read()
    finally:
        controller.stop()


if __name__ == "__main__":
    main()
