/*
 * Keeps one process-wide queue of procedures plus an optional waker. ForceQueue appends a
 * procedure and then calls the waker. RunForcedQueue drains only the work that was counted when it
 * started, front to back. The queue holds no lock.
 */
#include "base/ForcedQueue.h"

#include <deque>

namespace ui {
namespace {

struct Queue {
  std::deque<TProc> pending;
  std::function<void()> waker;
};

Queue& TheQueue() {
  // A function-local static, built on first use, so every caller shares the same queue and waker.
  static Queue q;
  return q;
}

}  // namespace

void ForceQueue(TProc proc) {
  auto& q = TheQueue();
  q.pending.push_back(std::move(proc));
  // The waker runs synchronously inside ForceQueue, after the push, so it always finds at least
  // one pending procedure.
  if (q.waker) q.waker();
}

int RunForcedQueue() {
  auto& q = TheQueue();
  // The count is fixed before the loop, so procedures queued by a running procedure wait for the
  // next call. For example, with 2 pending where the first queues a third, 2 run and 1 remains.
  std::size_t count = q.pending.size();
  int ran = 0;
  // The empty check also stops the loop when a procedure drained the queue itself by calling
  // RunForcedQueue re-entrantly.
  while (count-- > 0 && !q.pending.empty()) {
    TProc proc = std::move(q.pending.front());
    q.pending.pop_front();
    // An empty std::function is popped without a call but is still counted in the result.
    if (proc) proc();
    ++ran;
  }
  return ran;
}

bool ForcedQueueEmpty() { return TheQueue().pending.empty(); }

void SetForcedQueueWaker(std::function<void()> waker) { TheQueue().waker = std::move(waker); }

}  // namespace ui
