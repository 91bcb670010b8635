/*
 * Turns the ad SDK's download and event callbacks into log lines. Each listener keeps the format
 * name given at construction and puts it in front of every line, so lines from several formats can
 * be told apart.
 */
#pragma once
// The download and ad-event listeners every format attaches: they only write log lines.

#include <fmt/format.h>

#include <string>

#include "platform/Log.h"
#include "services/adnet/AdSdk.h"

namespace sg {

class LoggingDownloadListener final : public adnet::DownloadListener {
 public:
  explicit LoggingDownloadListener(std::string format) : format_(std::move(format)) {}
  void OnIdle() override { Log::Info(format_ + " download: not started"); }
  // With the format name "reward", 512 of 2048 bytes reads "reward download: 512 of 2048 bytes".
  // The two strings are left unnamed because the log does not use them.
  void OnDownloadActive(long total, long current, const std::string&, const std::string&) override {
    Log::Info(fmt::format("{} download: {} of {} bytes", format_, current, total));
  }
  void OnDownloadPaused(long total, long current, const std::string&, const std::string&) override {
    Log::Info(fmt::format("{} download: paused at {} of {} bytes", format_, current, total));
  }
  // The one download callback logged as an error; the others, pausing included, are information.
  void OnDownloadFailed(long total, long current, const std::string&, const std::string&) override {
    Log::Error(fmt::format("{} download: failed at {} of {} bytes", format_, current, total));
  }
  void OnDownloadFinished(long total, const std::string&, const std::string&) override {
    Log::Info(fmt::format("{} download: finished, {} bytes", format_, total));
  }
  void OnInstalled(const std::string&, const std::string&) override { Log::Info(format_ + " download: installed"); }

 private:
  std::string format_;
};

class LoggingAdEventListener final : public adnet::AdEventListener {
 public:
  explicit LoggingAdEventListener(std::string format) : format_(std::move(format)) {}
  // Code and data are written as they arrive, without interpreting them.
  void OnEvent(int code, const std::string& data) override {
    Log::Info(fmt::format("{} event {}: {}", format_, code, data));
  }

 private:
  std::string format_;
};

}  // namespace sg
