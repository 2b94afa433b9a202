// A message sink for tests: records every box instead of showing it, and
// answers OK/Cancel questions with the answer the test set (OK at first).
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "foundation/guialg.h"

struct RecordedMessage {
  std::string text;
  std::string caption;
  TMessageIcon icon;
  bool question = false;  // asked with OK and Cancel
};

class RecordingSink : public TMessageSink {
 public:
  RecordingSink() : previous_(SetMessageSink(this)) {}
  ~RecordingSink() override { SetMessageSink(previous_); }
  RecordingSink(const RecordingSink&) = delete;
  RecordingSink& operator=(const RecordingSink&) = delete;

  void ShowMessage(const std::string& text, const std::string& caption, TMessageIcon icon) override {
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.push_back({text, caption, icon});
  }
  bool AskOkCancel(const std::string& text, const std::string& caption, TMessageIcon icon) override {
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.push_back({text, caption, icon, true});
    return okAnswer_;
  }
  void answerOkCancel(bool ok) {
    std::lock_guard<std::mutex> lock(mutex_);
    okAnswer_ = ok;
  }
  std::vector<RecordedMessage> messages() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return messages_;
  }
  // Every box so far as "caption: text", in order.
  std::vector<std::string> boxes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> texts;
    for (const RecordedMessage& m : messages_) texts.push_back(m.caption + ": " + m.text);
    return texts;
  }
  void clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    messages_.clear();
  }

 private:
  TMessageSink* previous_;
  mutable std::mutex mutex_;
  std::vector<RecordedMessage> messages_;
  bool okAnswer_ = true;
};
