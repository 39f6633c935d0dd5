#!/usr/bin/python3
"""An SMTP server for the tests (aiosmtpd) that delivers every message into
one Maildir, adding the trace lines a mail transfer agent puts on top.

Usage: smtp_to_maildir.py PORT MAILDIR
Runs until it gets SIGTERM."""

import mailbox
import signal
import sys
import threading
from email.utils import formatdate

from aiosmtpd.controller import Controller


class ToMaildir:
    def __init__(self, path):
        self.box = mailbox.Maildir(path, create=True)

    async def handle_DATA(self, server, session, envelope):
        # RFC 5321 4.4: the receiving server prepends Return-Path and Received.
        trace = ("Return-Path: <%s>\r\n"
                 "Received: from %s ([%s])\r\n\tby localhost (aiosmtpd) with ESMTP\r\n\tfor <%s>; %s\r\n"
                 % (envelope.mail_from, session.host_name, session.peer[0],
                    envelope.rcpt_tos[0], formatdate(localtime=True)))
        self.box.add(trace.encode("ascii") + envelope.original_content)
        return "250 2.0.0 Delivered"


def main():
    port, path = int(sys.argv[1]), sys.argv[2]
    controller = Controller(ToMaildir(path), hostname="127.0.0.1", port=port)
    controller.start()
    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    signal.signal(signal.SIGINT, lambda *_: stop.set())
    stop.wait()
    controller.stop()


if __name__ == "__main__":
    main()
