#pragma once
// An AI server with the OpenAI-style interface on 127.0.0.1: the model list and the chat
// completion, a bearer key, and answers a test can set (a status, a raw body, a delay).
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "gemeinsam/lokaler_server.hpp"

namespace testhilfe {

class KiGegenstelle {
 public:
  explicit KiGegenstelle(std::vector<std::string> modelle = {"mistral-nemo"}, std::string schluessel = "")
      : modelle_(std::move(modelle)), schluessel_(std::move(schluessel)) {
    server_.server().Get("/v1/models", [this](const httplib::Request& r, httplib::Response& a) {
      if (!erlaubt(r, a)) return;
      nlohmann::json daten = nlohmann::json::array();
      for (const auto& m : modelle_) daten.push_back({{"id", m}, {"object", "model"}});
      a.set_content(nlohmann::json{{"object", "list"}, {"data", daten}}.dump(), "application/json");
    });
    server_.server().Post("/v1/chat/completions", [this](const httplib::Request& r, httplib::Response& a) {
      {
        std::lock_guard sperre(m_);
        koerper_.push_back(r.body);
        kopf_ = r.has_header("Authorization") ? std::optional(r.get_header_value("Authorization")) : std::nullopt;
      }
      if (verzoegerung_.count() > 0) std::this_thread::sleep_for(verzoegerung_);
      if (!erlaubt(r, a)) return;
      a.status = status_;
      a.set_content(roh_ ? *roh_ : chat_antwort(inhalt_), "application/json");
    });
    server_.starten();
  }

  static std::string chat_antwort(const std::string& inhalt) {
    return nlohmann::json{{"choices", {{{"index", 0}, {"message", {{"role", "assistant"}, {"content", inhalt}}}}}}}.dump();
  }

  std::string adresse() const { return server_.adresse(); }
  // The content of the chat answer's message.
  void inhalt(std::string text) { inhalt_ = std::move(text); }
  // The whole body, in place of a chat answer.
  void roh(std::string body, int status = 200) {
    roh_ = std::move(body);
    status_ = status;
  }
  void verzoegern(std::chrono::milliseconds d) { verzoegerung_ = d; }
  std::vector<std::string> koerper() {
    std::lock_guard sperre(m_);
    return koerper_;
  }
  std::optional<std::string> letzter_kopf() {
    std::lock_guard sperre(m_);
    return kopf_;
  }

 private:
  bool erlaubt(const httplib::Request& r, httplib::Response& a) const {
    if (schluessel_.empty() || r.get_header_value("Authorization") == "Bearer " + schluessel_) return true;
    a.status = 401;
    a.set_content(R"({"error":{"code":401,"message":"Invalid API Key","type":"authentication_error"}})", "application/json");
    return false;
  }

  std::vector<std::string> modelle_;
  std::string schluessel_;
  std::string inhalt_ = R"({"varianten": ["Eine Variante."]})";
  std::optional<std::string> roh_;
  int status_ = 200;
  std::chrono::milliseconds verzoegerung_{0};
  std::mutex m_;
  std::vector<std::string> koerper_;
  std::optional<std::string> kopf_;
  LokalerServer server_;  // last: stopped before the fields its handlers read
};

}  // namespace testhilfe
