/*
 * Checks the emulated error handling: a failing statement is swallowed and recorded in Err, and
 * execution goes on. Err is state that outlives a statement and even a test, so tests clear it
 * before relying on its number.
 */
#include "platform/vb/onerror.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "platform/vb/convert.h"
#include "vb_test_util.h"

TEST(OnError, ResumeNextRecordsTheErrorAndGoesOn) {
  vb::ErrorsIgnored onErrorResumeNext;
  EXPECT_EQ(vb::Err().Number, 0);
  int n = 0;
  EXPECT_FALSE(onErrorResumeNext.run([&] { n = vb::CInt("abc"); }));
  EXPECT_EQ(vb::Err().Number, 13);
  EXPECT_EQ(vb::Err().Description, "Type mismatch");
  EXPECT_TRUE(onErrorResumeNext.failed());
  EXPECT_TRUE(onErrorResumeNext.run([&] { n = 5; }));
  EXPECT_EQ(n, 5);
  EXPECT_EQ(vb::Err().Number, 13);  // a good statement leaves Err as it was
  vb::Err().Clear();
  EXPECT_EQ(vb::Err().Number, 0);
  EXPECT_TRUE(vb::Err().Description.empty());
}

TEST(OnError, OtherExceptionsCountAsError5) {
  vb::Err().Clear();
  EXPECT_FALSE(vb::resumeNext([] { throw std::runtime_error("disk on fire"); }));
  EXPECT_EQ(vb::Err().Number, 5);
  EXPECT_EQ(vb::Err().Description, "disk on fire");
  // A thrown value that isn't an exception object must be caught as well.
  EXPECT_FALSE(vb::resumeNext([] { throw 42; }));
  EXPECT_EQ(vb::Err().Number, 5);
}

TEST(OnError, ValueOrGivesTheFallback) {
  vb::Err().Clear();
  EXPECT_EQ(vb::valueOr([] { return vb::CLng("12"); }, 0), 12);
  EXPECT_EQ(vb::Err().Number, 0);
  // The fallback replaces the result, but the error is still recorded.
  EXPECT_EQ(vb::valueOr([] { return vb::CLng("x"); }, -1), -1);
  EXPECT_EQ(vb::Err().Number, 13);
}

TEST(OnError, ErrRaiseThrowsVbError) {
  EXPECT_VB_ERROR(6, vb::Err().Raise(6));
  try {
    vb::Err().Raise(1001, "custom");
    // Reached only if Raise returns, which would otherwise pass unnoticed.
    FAIL();
  } catch (const vb::Error& e) {
    EXPECT_EQ(e.number(), 1001);
    EXPECT_EQ(e.description(), "custom");
  }
}

TEST(OnError, ErrIsPerThread) {
  vb::Err().Clear();
  vb::Err().Number = 7;
  // Starting at -1 proves that the thread really wrote the 0. Joining before the read avoids a
  // data race.
  long other = -1;
  std::thread t([&] { other = vb::Err().Number; });
  t.join();
  EXPECT_EQ(other, 0);
  EXPECT_EQ(vb::Err().Number, 7);
  vb::Err().Clear();
}
