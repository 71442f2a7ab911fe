// longstride playtest: every level of the build (or a range) played headless, each from a fresh data
// folder, by the bot and by a straight runner that only taps to start; a table row per level and
// player, and a JSON report. Each run is a child process of the game itself (`--bot --bot-summary`),
// so that every run starts from a clean game exactly as a player's would.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/core/result.h"
#include "game/bot/bot_player.h"

/// Writes the levels a bot played as JSON ({"levels": [{"result": "won", "seconds": ...}, ...]}).
engine::Status WriteBotSummary(const std::vector<bot::LevelSummary>& levels, const std::filesystem::path& file);
/// Reads what WriteBotSummary wrote; the message names the file.
engine::Result<std::vector<bot::LevelSummary>> ReadBotSummary(const std::filesystem::path& file);
/// Plays the levels of options.playtestFirst..Last with both players and prints the table.
int RunPlaytest(const Options& options, const std::filesystem::path& executableDir);
