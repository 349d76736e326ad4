#pragma once

class QCoreApplication;

// Names, version and string table of the running program; called right after
// the application object exists, by the program and by every test.
void configureApplication(QCoreApplication& app);
