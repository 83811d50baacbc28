#!/usr/bin/python3
"""A throw-away FTP server for the live-update tests.

Serves ROOT to one account on 127.0.0.1 at a free port, which it prints on its first line.
--throttle limits the data connections to that many bytes a second; each --extra-line is
added to every listing of the folder "update" (a line a real folder could not hold).

It can also lie, as a broken or hostile server would:
  --stall greeting|list|retr   never greets, or opens the data connection of a listing or a
                               download and sends nothing on it
  --trickle list|retr          sends a listing or a download at 2 bytes a second
  --endless NAME               a download of a file named NAME never ends (list it with
                               --extra-line at any size; SIZE answers a terabyte)
  --endless-tree NAME          the folder update/NAME, and every folder below it, lists two
                               further folders, without end"""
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
parser.add_argument("--stall", choices=["greeting", "list", "retr"])
parser.add_argument("--trickle", choices=["list", "retr"])
parser.add_argument("--endless", default="")
parser.add_argument("--endless-tree", default="")
args = parser.parse_args()

FOLDER_LINE = "drwxr-xr-x   2 owner    group        4096 Dec 12 18:00 %s\r\n"
TRICKLE_BYTES = 2
TRICKLE_SECONDS = 1.0
# What SIZE answers for an endless file: no limit a client could rely on.
ENDLESS_SIZE = 1 << 40


class LyingFS(AbstractedFS):
    def in_endless_tree(self, path):
        if not args.endless_tree:
            return False
        tree = os.path.join(self.root, "update", args.endless_tree)
        return path == tree or path.startswith(tree + os.sep)

    def chdir(self, path):
        if self.in_endless_tree(path):
            self.cwd = self.fs2ftp(path)
            return
        super().chdir(path)

    def isdir(self, path):
        return self.in_endless_tree(path) or super().isdir(path)

    def listdir(self, path):
        if self.in_endless_tree(path):
            return ["a", "b"]
        return super().listdir(path)

    def format_list(self, basedir, listing, ignore_err=True):
        if self.in_endless_tree(basedir):
            for name in listing:
                yield (FOLDER_LINE % name).encode("utf-8")
            return
        yield from super().format_list(basedir, listing, ignore_err)
        if os.path.basename(os.path.normpath(basedir)) == "update":
            for line in args.extra_line:
                yield (line + "\r\n").encode("utf-8")
            if args.endless_tree:
                yield (FOLDER_LINE % args.endless_tree).encode("utf-8")


class EndlessProducer:
    def more(self):
        return b"x" * 65536


class Handler(FTPHandler):
    def handle(self):
        if args.stall == "greeting":
            self.on_connect()
            return
        super().handle()

    def ftp_LIST(self, path):
        if args.stall == "list":
            self.respond("150 File status okay. About to open data connection.")
            return path
        if args.trickle == "list":
            listing = self.fs.listdir(path) if self.fs.isdir(path) else []
            self.trickle(b"".join(self.fs.format_list(path, sorted(listing))))
            return path
        return super().ftp_LIST(path)

    def ftp_SIZE(self, path):
        if args.endless and os.path.basename(path) == args.endless:
            self.respond("213 %d" % ENDLESS_SIZE)
            return path
        return super().ftp_SIZE(path)

    def ftp_RETR(self, file):
        if args.stall == "retr":
            self.respond("150 File status okay. About to open data connection.")
            return file
        if args.endless and os.path.basename(file) == args.endless:
            self.push_dtp_data(EndlessProducer(), isproducer=True, cmd="RETR")
            return file
        if args.trickle == "retr":
            with open(file, "rb") as f:
                self.trickle(f.read())
            return file
        return super().ftp_RETR(file)

    def trickle(self, data):
        self.respond("150 File status okay. About to open data connection.")

        def step(rest, channel):
            if channel is None:
                # The client may connect the data channel after the command.
                if not self._closed:
                    self.ioloop.call_later(0.05, step, rest, self.data_channel)
                return
            if channel is not self.data_channel:
                return  # the client gave up on this transfer
            if not rest:
                channel.close_when_done()
                return
            channel.push(rest[:TRICKLE_BYTES])
            self.ioloop.call_later(TRICKLE_SECONDS, step, rest[TRICKLE_BYTES:], channel)

        step(data, self.data_channel)


authorizer = DummyAuthorizer()
authorizer.add_user(args.user, args.password, args.root, perm="elr")
Handler.authorizer = authorizer
Handler.abstracted_fs = LyingFS
Handler.passive_ports = None
if args.throttle > 0:
    dtp = type("Throttled", (ThrottledDTPHandler,), {})
    dtp.read_limit = args.throttle
    dtp.write_limit = args.throttle
    Handler.dtp_handler = dtp
server = FTPServer(("127.0.0.1", 0), Handler)
print(server.address[1], flush=True)
sys.stdout.close()
server.serve_forever(handle_exit=True)
