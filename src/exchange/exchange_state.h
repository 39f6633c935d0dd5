#pragma once
// Shared state of the recipe exchange: the import count that the progress
// window shows and the channel of the mail engine.

// Recipes taken in since the import progress window was last confirmed.
inline long glngImportCount = 0;
// Channel given to every mail engine call; nothing assigns it.
inline long glngSeeChannel = 0;
// Folder names below the program folder.
inline constexpr const char* InboxFolder = "Inbox/";
inline constexpr const char* OutboxFolder = "Outbox/";
inline constexpr const char* PhotosFolder = "Photos/";
