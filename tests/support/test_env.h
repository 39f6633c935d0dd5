#pragma once

// Points COOKVAULT_SOURCE_DIR and COOKVAULT_BUILD_DIR at this build's folders
// (unless the caller set them) and makes Qt run offscreen.
void setUpTestEnvironment();
