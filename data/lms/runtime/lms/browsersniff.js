// What the browser offers the runtime: frames, and a way to post forms into them.
var BrowserHasFrames = typeof window.frames !== "undefined";
var BrowserCanPostForms = typeof document.createElement === "function";
