// Runs a handler each time the main event loop is about to wait for new
// events (the idle moment at which actions recompute their states). Handlers
// do not nest: a handler that itself spins the loop is not called again.
#pragma once

#include <QObject>
#include <functional>

class TIdleHandler : public QObject {
 public:
  explicit TIdleHandler(std::function<void()> handler, QObject* parent = nullptr);
  ~TIdleHandler() override;
  int Calls() const { return calls_; }

 private:
  void OnAboutToBlock();
  std::function<void()> handler_;
  bool running_ = false;
  int calls_ = 0;
  QMetaObject::Connection connection_;
};
