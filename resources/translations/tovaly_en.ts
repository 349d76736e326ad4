<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name></name>
    <message id="button.ok">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="button.cancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="msg.confirm-delete">
        <source>Delete the selected item?</source>
        <translation>Delete the selected item?</translation>
    </message>
    <message id="msg.confirm-save">
        <source>Save the changes?</source>
        <translation>Save the changes?</translation>
    </message>
    <message id="msg.complete-save">
        <source>Saved.</source>
        <translation>Saved.</translation>
    </message>
    <message id="msg.fatal-error">
        <source>Tovaly cannot continue and will quit.</source>
        <translation>Tovaly cannot continue and will quit.</translation>
    </message>
    <message id="msg.error-read-db">
        <source>The history database cannot be read: it does not open with its key, it is damaged, or a newer version of Tovaly wrote it. The file has been left unchanged.</source>
        <translation>The history database cannot be read: it does not open with its key, it is damaged, or a newer version of Tovaly wrote it. The file has been left unchanged.</translation>
    </message>
    <message id="msg.error-read-db-key">
        <source>The key of the history database cannot be read from the keyring. Make sure that the keyring is running and unlocked, then start Tovaly again.</source>
        <translation>The key of the history database cannot be read from the keyring. Make sure that the keyring is running and unlocked, then start Tovaly again.</translation>
    </message>
</context>
</TS>
