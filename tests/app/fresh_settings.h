// The settings file a first run writes at exit: every key at its default.
#pragma once

#include <QByteArray>

// The bytes stand for the file exactly: CRLF ends each line, an empty line parts the sections, and
// none follows the last. The umlaut is the single byte E4, as in Latin-1, not UTF-8. Its escape
// ends at "u"; a hex digit right after it would be read as part of it.
inline const QByteArray kFreshSettings("[Common]\r\n"
                                       "Left=50\r\n"
                                       "Top=50\r\n"
                                       "RobModel=Rob3\r\n"
                                       "\r\n"
                                       "[Interface]\r\n"
                                       "Name=ROBO first USB\r\n"
                                       "Port=USB\r\n"
                                       "Typ=0\r\n"
                                       "Nr=0\r\n"
                                       "\r\n"
                                       "[Rob3]\r\n"
                                       "RobType=G\r\n"
                                       "RobText=S\xe4ulenroboter\r\n"
                                       "S\xe4ule=240\r\n"
                                       "ArmH=160\r\n"
                                       "ArmV=150\r\n"
                                       "Greifer=28\r\n");
