// Helpers of the window tests: message-box, question and file-dialog hooks
// that record, a fresh program folder, and the folder that receives the
// screenshots.
#pragma once

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/filedialogs.h"
#include "platform/messagebox.h"
#include "platform/questionbox.h"
#include "tests/support/spin.h"

struct ShownBox {
  std::string text, caption;
  TMessageIcon icon;
};

class BoxRecorder {
 public:
  BoxRecorder() {
    previous_ = SetMessageBoxHook(
        [this](const std::string& t, const std::string& c, TMessageIcon i) { boxes.push_back({t, c, i}); });
  }
  ~BoxRecorder() { SetMessageBoxHook(previous_); }
  std::vector<ShownBox> boxes;

 private:
  TMessageBoxHook previous_;
};

struct AskedQuestion {
  std::string text, caption;
  TQuestionButtons buttons;
};

// Answers every question box (No until told otherwise) and records it.
class QuestionRecorder {
 public:
  explicit QuestionRecorder(TQuestionAnswer answer = TQuestionAnswer::no) {
    answers.push_back(answer);
    previous_ = SetQuestionAnswerHook([this](const std::string& t, const std::string& c, TQuestionButtons b) {
      questions.push_back({t, c, b});
      const TQuestionAnswer answer = answers.front();
      if (answers.size() > 1) answers.erase(answers.begin());
      return answer;
    });
  }
  ~QuestionRecorder() { SetQuestionAnswerHook(previous_); }
  // The answers to the next questions in turn; the last one stays for those after.
  void Answer(std::vector<TQuestionAnswer> next) { answers = std::move(next); }
  std::vector<AskedQuestion> questions;

 private:
  std::vector<TQuestionAnswer> answers;
  TQuestionAnswerHook previous_;
};

// Answers every file dialog with answer (Cancel while it is empty) and
// records what each one asked.
class FileDialogAnswerer {
 public:
  FileDialogAnswerer() {
    previous_ = SetFileDialogHook([this](TFileDialogKind kind, const TFileDialogSpec& spec,
                                         std::vector<std::string>& files) {
      asked.push_back({kind, spec});
      if (answer.empty()) return false;
      files = {answer};
      return true;
    });
  }
  ~FileDialogAnswerer() { SetFileDialogHook(previous_); }
  std::string answer;
  std::vector<std::pair<TFileDialogKind, TFileDialogSpec>> asked;

 private:
  TFileDialogHook previous_;
};

// A new empty folder of that name (made unique to this process) in the temp folder.
inline std::string FreshFolder(const std::string& name) {
  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / (name + "_" + std::to_string(QCoreApplication::applicationPid()));
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  return path.string() + "/";
}

// The bytes of a file (empty when it cannot be read).
inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline std::string ProgramBinFolder() { return std::string(BRUMAPHON_BINARY_DIR) + "/bin/"; }

inline std::string ScreenshotPath(const std::string& file) {
  const std::filesystem::path folder = std::filesystem::path(BRUMAPHON_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(folder);
  return (folder / file).string();
}
