#pragma once

// Each section prints its own block and returns false when something broke
// (as opposed to a goal that was missed, which is only reported).

// Bytes the server got into the connection when the station is on the first
// row of a 10 MB body.
bool EarlyStopSection();
// Time from the station's row reaching the parser to the export file replaced.
bool UpdateLatencySection();
// Decode and parse throughput beside a plain line split of the same bytes.
bool ParseThroughputSection();
