#pragma once
// The check before anything is sent or received by mail.

// True when the POP3 and SMTP servers, the user and the password are all
// set; otherwise tells the user what is missing and returns false.
bool fctCheckEmailSettings();
