#!/usr/bin/python3
"""A throw-away FTP server for the live-update tests.

Serves ROOT to one account on 127.0.0.1 at a free port, which it prints on its first line.
--throttle limits the data connections to that many bytes a second; each --extra-line is
added to every listing of the folder "update" (a line a real folder could not hold)."""
import argparse
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer

parser = argparse.ArgumentParser()
parser.add_argument("root")
parser.add_argument("--user", default="vellumora")
parser.add_argument("--password", default="secret")
parser.add_argument("--throttle", type=int, default=0)
parser.add_argument("--extra-line", action="append", default=[])
args = parser.parse_args()


class ExtraLinesFS(AbstractedFS):
    def format_list(self, basedir, listing, ignore_err=True):
        yield from super().format_list(basedir, listing, ignore_err)
        if os.path.basename(os.path.normpath(basedir)) == "update":
            for line in args.extra_line:
                yield (line + "\r\n").encode("utf-8")


authorizer = DummyAuthorizer()
authorizer.add_user(args.user, args.password, args.root, perm="elr")
handler = type("Handler", (FTPHandler,), {})
handler.authorizer = authorizer
handler.abstracted_fs = ExtraLinesFS
handler.passive_ports = None
if args.throttle > 0:
    dtp = type("Throttled", (ThrottledDTPHandler,), {})
    dtp.read_limit = args.throttle
    dtp.write_limit = args.throttle
    handler.dtp_handler = dtp
server = FTPServer(("127.0.0.1", 0), handler)
print(server.address[1], flush=True)
sys.stdout.close()
server.serve_forever(handle_exit=True)
