/*
 * Ties a handler to the main thread's event dispatcher; without an application object or
 * dispatcher at construction it stays unconnected.
 */
#include "platform/idlehandler.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QThread>

TIdleHandler::TIdleHandler(std::function<void()> handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)) {
  QCoreApplication* app = QCoreApplication::instance();
  QAbstractEventDispatcher* dispatcher = app ? QAbstractEventDispatcher::instance(app->thread()) : nullptr;
  if (dispatcher != nullptr) {
    connection_ = connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { OnAboutToBlock(); });
  }
}

TIdleHandler::~TIdleHandler() { disconnect(connection_); }

void TIdleHandler::OnAboutToBlock() {
  // A handler that spins the loop lands here again with running_ set; that inner call returns
  // uncounted.
  if (running_ || !handler_) return;
  running_ = true;
  ++calls_;
  handler_();
  running_ = false;
}
