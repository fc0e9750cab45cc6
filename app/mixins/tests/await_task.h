// Runs a task to its answer under the event loop, for the mixin tests.
#pragma once

#include <optional>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>
#include <QtTest/QTest>

namespace korvella::mixins::testing {

template <typename T>
QCoro::Task<> collect(QCoro::Task<T> task, std::optional<T>* answer) {
  *answer = co_await std::move(task);
}

template <typename T>
T await(QCoro::Task<T> task) {
  std::optional<T> answer;
  collect(std::move(task), &answer);
  EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
  return answer.value_or(T{});
}

}  // namespace korvella::mixins::testing
