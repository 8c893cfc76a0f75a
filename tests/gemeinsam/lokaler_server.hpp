#pragma once
// A local HTTP server on 127.0.0.1 for tests that play a peer (LanguageTool, the AI server, a
// download host). Routes are set on `server()` before `starten()`; the port is chosen freely.
#include <httplib.h>

#include <string>
#include <thread>

namespace testhilfe {

class LokalerServer {
 public:
  LokalerServer() = default;
  ~LokalerServer() {
    server_.stop();
    if (faden_.joinable()) faden_.join();
  }
  LokalerServer(const LokalerServer&) = delete;
  LokalerServer& operator=(const LokalerServer&) = delete;

  httplib::Server& server() { return server_; }

  void starten() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    faden_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }

  int port() const { return port_; }
  std::string adresse() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  httplib::Server server_;
  std::thread faden_;
  int port_ = 0;
};

}  // namespace testhilfe
