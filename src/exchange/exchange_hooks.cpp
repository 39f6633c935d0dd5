// The shell and the recipe window reach the exchange windows and the inbox
// import through these hooks, installed as soon as the program links them.

// Referenced by the link options of the library, so that every program
// linking it keeps this file and its installer.
extern "C" void cookvault_exchange_hooks_anchor() {}
