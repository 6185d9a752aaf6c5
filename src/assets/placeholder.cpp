// Replaced by the artwork sources.
