// Authored content: scenes, templates and values.
