// Under node the program sees the environment it was started with (ANTARIKSA_FONT, SDL's
// drivers), as the desktop program does.
Module.preRun = [].concat(Module.preRun || [], () => Object.assign(ENV, process.env));
