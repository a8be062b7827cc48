#pragma once

struct AlbumSettings;

// Writes Styles/styles.css of the album from the design values.
void WriteStyleSheet(const AlbumSettings &settings);
