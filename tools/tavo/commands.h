// Subcommands of the tavo tool. Each takes the arguments after its name and returns
// the exit status: 0 success, 1 a check failed, 2 bad usage or input (a
// tavo::tool::Failure thrown from a command also gives 2).
#ifndef TAVO_TOOLS_TAVO_COMMANDS_H
#define TAVO_TOOLS_TAVO_COMMANDS_H

int cmd_check(int argc, char **argv);
int cmd_keyframes(int argc, char **argv);
int cmd_md5(int argc, char **argv);
int cmd_convert(int argc, char **argv);
int cmd_resize(int argc, char **argv);

#endif  // TAVO_TOOLS_TAVO_COMMANDS_H
