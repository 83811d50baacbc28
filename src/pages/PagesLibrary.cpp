// The pages library is filled by the page and preview classes.
