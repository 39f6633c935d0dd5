#pragma once
// MsgBox(prompt, style, title): through the message box service. Style =
// buttons + icon; an empty title gives App.Title. Prompts may hold lone CR.

#include <string>

namespace vb {

inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
inline constexpr int vbCancelTryContinue = 6;
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
inline constexpr int vbDefaultButton2 = 256;

inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;
inline constexpr int vbTryAgain = 10;
inline constexpr int vbContinue = 11;

int MsgBox(const std::string& prompt, int style = vbOKOnly, const std::string& title = std::string());

// True while a message box is open (the 401 rule includes it).
bool messageBoxOpen();

}  // namespace vb
