// Registers every component class of the game under its code name, so that scene files can name them.
#pragma once

/// Call once before loading content (the executable and content tests do).
void RegisterGameComponents();
