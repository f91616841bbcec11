/*
 * Checks that calendar_seconds and local_time_at undo each other, and that adding or taking away
 * seconds carries over into days, months and years.
 */
#include "platform/core/clock.hpp"

#include <gtest/gtest.h>

#include <tuple>

namespace antariksa {
namespace {

auto fields(const LocalTime& t) {
  return std::tuple(t.year, t.month, t.day, t.hour, t.minute, t.second);
}

TEST(CalendarSeconds, CountFromTheEpochAndReadBack) {
  EXPECT_EQ(calendar_seconds({1970, 1, 1, 0, 0, 0}), 0);
  // That is 11017 days of 86400 seconds: 30 years of 365 days, 7 leap days, then January and
  // February 2000 with 60.
  EXPECT_EQ(calendar_seconds({2000, 3, 1, 0, 0, 0}), 951868800);
  // Covers a leap day, a negative count before 1970, and 2100, which is no leap year.
  for (const LocalTime time : {LocalTime{2024, 2, 29, 23, 59, 59}, LocalTime{1969, 12, 31, 0, 0, 1},
                               LocalTime{2100, 3, 1, 12, 30, 0}, LocalTime{2026, 7, 1, 10, 0, 0}}) {
    EXPECT_EQ(fields(local_time_at(calendar_seconds(time))), fields(time));
  }
}

TEST(CalendarSeconds, MovingOnCrossesDaysMonthsAndYears) {
  EXPECT_EQ(fields(local_time_at(calendar_seconds({2026, 12, 31, 22, 0, 0}) + 4 * 3600)),
            fields(LocalTime{2027, 1, 1, 2, 0, 0}));
  EXPECT_EQ(fields(local_time_at(calendar_seconds({2024, 2, 28, 23, 0, 0}) + 3600)),
            fields(LocalTime{2024, 2, 29, 0, 0, 0}));
  EXPECT_EQ(fields(local_time_at(calendar_seconds({2023, 3, 1, 0, 0, 0}) - 1)),
            fields(LocalTime{2023, 2, 28, 23, 59, 59}));
}

}  // namespace
}  // namespace antariksa
