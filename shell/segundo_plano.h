// Work off the window's thread with its result handed back to it.
#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <functional>
#include <thread>

namespace trelix::shell {

// Runs `tarefa` on a worker thread and `depois` with its result on the window's thread, unless
// `dono` is gone by then. Network work of the window goes here: the window keeps painting.
template <typename Resultado>
void EmSegundoPlano(QObject* dono, std::function<Resultado()> tarefa,
                    std::function<void(const Resultado&)> depois) {
  QPointer<QObject> guarda(dono);
  std::thread([guarda, tarefa = std::move(tarefa), depois = std::move(depois)] {
    Resultado r{};
    try {
      r = tarefa();
    } catch (...) {
      // The task only fetches: its default result is what `depois` gets for nothing fetched,
      // and nothing of the user's is held here.
    }
    QMetaObject::invokeMethod(
        qApp, [guarda, depois, r] {
          if (guarda) depois(r);
        },
        Qt::QueuedConnection);
  }).detach();
}

}  // namespace trelix::shell
