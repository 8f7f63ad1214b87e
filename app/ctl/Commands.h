#pragma once
// pagerctl's commands, each given the parsed command line; each returns
// the exit code.

#include "app/ctl/Args.h"
#include "app/ctl/Ctl.h"
#include "image/Outcome.h"

#include <string>

namespace pager::ctl {

// why on stderr; the code of a refused command line or file.
int Refuse(Io& io, const std::string& why);

// A command line that does not fit the command: one line naming the
// problem and the help to read.
int Misuse(Io& io, const std::string& command, const std::string& why);

// why on stderr; the code of a run whose output could not be written.
int OutputFailed(Io& io, const std::string& why);

// The log of a run (--log FILE.csv), checked before anything is sent.
Outcome<void> CheckLog(const Args& a);

int Ports(const Args& a, Io& io);
int Read(const Args& a, Io& io);
int Write(const Args& a, Io& io);
int Verify(const Args& a, Io& io);
int DryRun(const Args& a, Io& io);
int Set(const Args& a, Io& io);
int Keys(Io& io);
int Page(const Args& a, Io& io);
int Export(const Args& a, Io& io);
int Import(const Args& a, Io& io);
int DiffFiles(const Args& a, Io& io);

} // namespace pager::ctl
