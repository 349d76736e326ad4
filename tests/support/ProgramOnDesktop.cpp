/*
 * Writes the setting before the launch, so the program starts with it, and quits the program
 * before resetting the keyboard.
 */
#include "support/ProgramOnDesktop.h"

#include "persistence/Settings.h"
#include "support/X11TestKeyboard.h"

#include <QSettings>

void ProgramOnDesktop::SetUp()
{
    ASSERT_TRUE(program.isValid());
    settings.store()->setValue(Settings::CONF_AUTO_CHECK_UPDATE.key, false);
    ASSERT_TRUE(program.launch());
}

void ProgramOnDesktop::TearDown()
{
    program.quit();
    X11TestKeyboard::reset();
}
