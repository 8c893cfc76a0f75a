#pragma once
// A stand-in for the local AI server program: it takes its key from LLAMA_API_KEY and serves the
// model list (its --alias) and the chat completion on 127.0.0.1 at --port, after writing one line
// to its output. It records its arguments beside itself, so a test sees what it was started with;
// with ATTRAPPE_TERM_IGNORIEREN set it ignores SIGTERM, as a server busy loading a model may.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace testhilfe {

inline const char* KI_ATTRAPPE = R"(#!/usr/bin/python3
import json, os, signal, sys
from http.server import BaseHTTPRequestHandler, HTTPServer

args = sys.argv[1:]
with open(os.path.join(os.path.dirname(os.path.abspath(sys.argv[0])), "argumente.txt"), "w") as f:
    f.write("\n".join(args))
def wert(name):
    return args[args.index(name) + 1]
port = int(wert("--port"))
alias = wert("--alias")
key = os.environ.get("LLAMA_API_KEY", "")
if os.environ.get("ATTRAPPE_TERM_IGNORIEREN"):
    signal.signal(signal.SIGTERM, signal.SIG_IGN)

class H(BaseHTTPRequestHandler):
    def antwort(self, status, daten):
        body = json.dumps(daten).encode()
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def erlaubt(self):
        if key and self.headers.get("Authorization") != "Bearer " + key:
            self.antwort(401, {"error": {"code": 401, "message": "Invalid API Key"}})
            return False
        return True
    def do_GET(self):
        if self.erlaubt():
            self.antwort(200, {"data": [{"id": alias}]})
    def do_POST(self):
        self.rfile.read(int(self.headers.get("Content-Length", 0)))
        if self.erlaubt():
            inhalt = json.dumps({"varianten": ["Vom Ersatzserver umformuliert."]})
            self.antwort(200, {"choices": [{"message": {"content": inhalt}}]})
    def log_message(self, *a):
        pass

server = HTTPServer(("127.0.0.1", port), H)
print("server is listening on 127.0.0.1:%d" % port, flush=True)
server.serve_forever()
)";

// A port that was free a moment ago.
inline std::uint16_t freier_port() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t n = sizeof a;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n);
  ::close(s);
  return ntohs(a.sin_port);
}

}  // namespace testhilfe
