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
    <message id="main-screen-app">
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message id="main-tab-page-info">
        <source>%1 page %2 (%3-%4 of %5)</source>
        <translation>%1 page %2 (%3-%4 of %5)</translation>
    </message>
    <message id="main-tab-tab-menu">
        <source>%1: %2 page %3 (%4-%5)</source>
        <translation>%1: %2 page %3 (%4-%5)</translation>
    </message>
    <message id="main-clipboard-tooltip">
        <source>%1
%2 characters

%3</source>
        <translation>%1
%2 characters

%3</translation>
    </message>
    <message id="msg.new-version-using">
        <source>You are using the latest version of Tovaly.</source>
        <translation>You are using the latest version of Tovaly.</translation>
    </message>
    <message id="msg.new-version-download">
        <source>A new version of Tovaly is available. Open the download page?</source>
        <translation>A new version of Tovaly is available. Open the download page?</translation>
    </message>
    <message id="site-url.type">
        <source>en</source>
        <translation>en</translation>
    </message>
    <message id="site-url.top">
        <source>https://tovaly.morvane.com/</source>
        <translation>https://tovaly.morvane.com/</translation>
    </message>
    <message id="hotkey.modifier.ctrl">
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message id="hotkey.modifier.alt">
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message id="hotkey.modifier.shift">
        <source>Shift</source>
        <translation>Shift</translation>
    </message>
    <message id="hotkey.modifier.super">
        <source>Super</source>
        <translation>Super</translation>
    </message>
    <message id="hotkey.double-tap">
        <source>%1 double tap</source>
        <translation>%1 double tap</translation>
    </message>
    <message id="recorder.click-to-record">
        <source>Click to record</source>
        <translation>Click to record</translation>
    </message>
    <message id="recorder.type-shortcut">
        <source>Type a shortcut…</source>
        <translation>Type a shortcut…</translation>
    </message>
    <message id="recorder.clear">
        <source>Clear the shortcut</source>
        <translation>Clear the shortcut</translation>
    </message>
    <message id="recorder.hint">
        <source>Click, then press the keys of the shortcut, or tap one modifier twice. Esc cancels.</source>
        <translation>Click, then press the keys of the shortcut, or tap one modifier twice. Esc cancels.</translation>
    </message>
    <message id="msg.error-read-db">
        <source>The history database cannot be opened; the file has been left unchanged.</source>
        <translation>The history database cannot be opened; the file has been left unchanged.</translation>
    </message>
    <message id="msg.error-read-db-key">
        <source>The key of the history database cannot be read from the keyring.</source>
        <translation>The key of the history database cannot be read from the keyring.</translation>
    </message>
    <message id="msg.validation.required">
        <source>%1: this field is required.</source>
        <translation>%1: this field is required.</translation>
    </message>
    <message id="msg.validation.unique">
        <source>%1: this value is already in use.</source>
        <translation>%1: this value is already in use.</translation>
    </message>
    <message id="hotkey">
        <source>Hot key</source>
        <translation>Hot key</translation>
    </message>
    <message id="msg.hotkey-regist-error">
        <source>This combination cannot be a hot key: Ctrl+V pastes, or another program already holds it.</source>
        <translation>This combination cannot be a hot key: Ctrl+V pastes, or another program already holds it.</translation>
    </message>
    <message id="msg.accessibility-check">
        <source>Tovaly cannot paste into the window in front: typing the paste key needs an X11 session whose X server offers the XTEST extension, and there is no setting that grants it. The text is on the clipboard; paste it with Ctrl+V.</source>
        <translation>Tovaly cannot paste into the window in front: typing the paste key needs an X11 session whose X server offers the XTEST extension, and there is no setting that grants it. The text is on the clipboard; paste it with Ctrl+V.</translation>
    </message>
    <message id="def.snippet-group1">
        <source>Group 1</source>
        <translation>Group 1</translation>
    </message>
    <message id="def.snippet-group2">
        <source>Group 2</source>
        <translation>Group 2</translation>
    </message>
    <message id="snippet-group">
        <source>Snippet group</source>
        <translation>Snippet group</translation>
    </message>
    <message id="snippet">
        <source>Snippet</source>
        <translation>Snippet</translation>
    </message>
    <message id="snippet-memo">
        <source>Memo</source>
        <translation>Memo</translation>
    </message>
    <message id="macro.date-ymd-hms">
        <source>Date and time</source>
        <translation>Date and time</translation>
    </message>
    <message id="macro.date-ymd-day-of-week">
        <source>Date and day of the week</source>
        <translation>Date and day of the week</translation>
    </message>
    <message id="macro.date-ampm_hm">
        <source>Time with AM/PM</source>
        <translation>Time with AM/PM</translation>
    </message>
    <message id="macro.fifo">
        <source>Queue items (FIFO)</source>
        <translation>Queue items (FIFO)</translation>
    </message>
    <message id="macro.tag.date-ymd-hms">
        <source>&lt;$TVL_HDATE&gt;yyyy-MM-dd HH:mm:ss&lt;/TVL_HDATE&gt;</source>
        <translation>&lt;$TVL_HDATE&gt;yyyy-MM-dd HH:mm:ss&lt;/TVL_HDATE&gt;</translation>
    </message>
    <message id="macro.tag.date-ymd-day-of-week">
        <source>&lt;$TVL_HDATE&gt;yyyy-MM-dd (EEE)&lt;/TVL_HDATE&gt;</source>
        <translation>&lt;$TVL_HDATE&gt;yyyy-MM-dd (EEE)&lt;/TVL_HDATE&gt;</translation>
    </message>
    <message id="macro.tag.date-ampm_hm">
        <source>&lt;$TVL_HDATE&gt;h:mm a&lt;/TVL_HDATE&gt;</source>
        <translation>&lt;$TVL_HDATE&gt;h:mm a&lt;/TVL_HDATE&gt;</translation>
    </message>
    <message id="msg.snippet-csv-export-fail">
        <source>The snippets could not be exported: the file could not be written.</source>
        <translation>The snippets could not be exported: the file could not be written.</translation>
    </message>
    <message id="msg.snippet-csv-export-replaced">
        <source>The snippets were exported. %1 characters that the chosen character set cannot hold were written as "?".</source>
        <translation>The snippets were exported. %1 characters that the chosen character set cannot hold were written as "?".</translation>
    </message>
    <message id="msg.snippet-csv-import-fail">
        <source>The file could not be read. Check that it is a CSV file in the chosen character set. Nothing was imported.</source>
        <translation>The file could not be read. Check that it is a CSV file in the chosen character set. Nothing was imported.</translation>
    </message>
    <message id="msg.snippet-csv-format-error">
        <source>The file is not a snippet CSV file: its first line must name exactly four columns (group, snippet, memo and hot key). Nothing was imported.</source>
        <translation>The file is not a snippet CSV file: its first line must name exactly four columns (group, snippet, memo and hot key). Nothing was imported.</translation>
    </message>
    <message id="msg.snippet-csv-clear-fail">
        <source>The stored snippets could not be deleted, so nothing was imported.</source>
        <translation>The stored snippets could not be deleted, so nothing was imported.</translation>
    </message>
    <message id="msg.snippet-csv-import-complete">
        <source>The snippets were imported.</source>
        <translation>The snippets were imported.</translation>
    </message>
    <message id="msg.snippet-csv-import-complete-and-fail">
        <source>The snippets were imported, but %1 rows had a problem: a row without group or snippet, with a wrong number of fields or that could not be stored was skipped, and a hot key that cannot be read, is already in use or would take a key away from typing (a hot key needs Ctrl, Alt or Super, or a function key) was left out.</source>
        <translation>The snippets were imported, but %1 rows had a problem: a row without group or snippet, with a wrong number of fields or that could not be stored was skipped, and a hot key that cannot be read, is already in use or would take a key away from typing (a hot key needs Ctrl, Alt or Super, or a function key) was left out.</translation>
    </message>
    <message id="tf-type.string-replace">
        <source>Replace text</source>
        <translation>Replace text</translation>
    </message>
    <message id="tf-type.insert-back-and-forth">
        <source>Insert before and after</source>
        <translation>Insert before and after</translation>
    </message>
    <message id="tf-type.insert-each-line">
        <source>Insert before and after each line</source>
        <translation>Insert before and after each line</translation>
    </message>
    <message id="tf-type.lowercase">
        <source>Lower case</source>
        <translation>Lower case</translation>
    </message>
    <message id="tf-type.uppercase">
        <source>Upper case</source>
        <translation>Upper case</translation>
    </message>
    <message id="tf-type.halfwidth">
        <source>Full-width to half-width</source>
        <translation>Full-width to half-width</translation>
    </message>
    <message id="tf-type.fullwidth">
        <source>Half-width to full-width</source>
        <translation>Half-width to full-width</translation>
    </message>
    <message id="tf-type.tab-to-space">
        <source>Tabs to spaces</source>
        <translation>Tabs to spaces</translation>
    </message>
    <message id="tf-type.space-to-tab">
        <source>Spaces to tabs</source>
        <translation>Spaces to tabs</translation>
    </message>
    <message id="tf-type.delete-new-lines">
        <source>Remove line breaks</source>
        <translation>Remove line breaks</translation>
    </message>
    <message id="def.text-formatting1">
        <source>Quote each line (&gt; )</source>
        <translation>Quote each line (&gt; )</translation>
    </message>
    <message id="def.text-formatting2">
        <source>Comment out each line (// )</source>
        <translation>Comment out each line (// )</translation>
    </message>
    <message id="def.text-formatting3">
        <source>Double quotes around each line</source>
        <translation>Double quotes around each line</translation>
    </message>
    <message id="msg.clear-all-history">
        <source>Delete the whole clipboard history? This cannot be undone.</source>
        <translation>Delete the whole clipboard history? This cannot be undone.</translation>
    </message>
    <message id="menu.clear-all-history">
        <source>Clear History</source>
        <translation>Clear History</translation>
    </message>
    <message id="menu.multiple-selection-of-history">
        <source>Select Several History Entries…</source>
        <translation>Select Several History Entries…</translation>
    </message>
    <message id="menu.exclude-text">
        <source>Excluded Texts…</source>
        <translation>Excluded Texts…</translation>
    </message>
    <message id="menu.exclude-app">
        <source>Excluded Applications…</source>
        <translation>Excluded Applications…</translation>
    </message>
    <message id="menu.text-formatting">
        <source>Text Formatting Rules…</source>
        <translation>Text Formatting Rules…</translation>
    </message>
    <message id="menu.snippet-group">
        <source>Snippet Groups…</source>
        <translation>Snippet Groups…</translation>
    </message>
    <message id="menu.snippet">
        <source>Snippets…</source>
        <translation>Snippets…</translation>
    </message>
    <message id="menu.snippet-csv">
        <source>Export or Import Snippets (CSV)…</source>
        <translation>Export or Import Snippets (CSV)…</translation>
    </message>
    <message id="menu.preferences">
        <source>Preferences…</source>
        <translation>Preferences…</translation>
    </message>
    <message id="menu.fifo">
        <source>Queue Mode: First In, First Out</source>
        <translation>Queue Mode: First In, First Out</translation>
    </message>
    <message id="menu.lifo">
        <source>Queue Mode: Last In, First Out</source>
        <translation>Queue Mode: Last In, First Out</translation>
    </message>
    <message id="menu.text-formatting-automatic">
        <source>Format Every Copy With</source>
        <translation>Format Every Copy With</translation>
    </message>
    <message id="menu.stop-monitoring">
        <source>Pause Recording</source>
        <translation>Pause Recording</translation>
    </message>
    <message id="menu.stop-hotkey">
        <source>Pause Hot Keys</source>
        <translation>Pause Hot Keys</translation>
    </message>
    <message id="menu.always-display">
        <source>Keep Panel Open</source>
        <translation>Keep Panel Open</translation>
    </message>
    <message id="menu.quit">
        <source>Quit Tovaly</source>
        <translation>Quit Tovaly</translation>
    </message>
    <message id="text-none">
        <source>None</source>
        <translation>None</translation>
    </message>
    <message id="msg.queue-paste-unavailable">
        <source>The queue mode stays off: Tovaly could not take Ctrl+V as a global hot key to paste the queue.</source>
        <translation>The queue mode stays off: Tovaly could not take Ctrl+V as a global hot key to paste the queue.</translation>
    </message>
    <!-- Each part of the program adds its texts after its own line below. -->
    <!-- popup (src/main_screen) -->
    <message id="delete">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="main-screen-menu-clipboard-text-formatting">
        <source>Format and Paste</source>
        <translation>Format and Paste</translation>
    </message>
    <message id="main-screen-menu-clipboard-conversion">
        <source>Convert and Paste</source>
        <translation>Convert and Paste</translation>
    </message>
    <message id="main-screen-menu-regist-snippet">
        <source>Register as Snippet</source>
        <translation>Register as Snippet</translation>
    </message>
    <message id="main-screen-menu-clipboard-fifo">
        <source>Queue Its Lines (FIFO)</source>
        <translation>Queue Its Lines (FIFO)</translation>
    </message>
    <message id="main-screen-menu-clipboard-lifo">
        <source>Queue Its Lines (LIFO)</source>
        <translation>Queue Its Lines (LIFO)</translation>
    </message>
    <message id="main-screen-menu-snippet-up">
        <source>Move Up</source>
        <translation>Move Up</translation>
    </message>
    <message id="main-screen-menu-snippet-down">
        <source>Move Down</source>
        <translation>Move Down</translation>
    </message>
    <message id="clipboard">
        <source>History</source>
        <translation>History</translation>
    </message>
    <message id="history">
        <source>History</source>
        <translation>History</translation>
    </message>
    <message id="search">
        <source>Search</source>
        <translation>Search</translation>
    </message>
    <message id="main-screen-menu-snippet-new">
        <source>New Snippet…</source>
        <translation>New Snippet…</translation>
    </message>
    <!-- editors (src/editors, src/widgets) -->
    <message id="snippet-group-name">
        <source>Group name</source>
        <translation>Group name</translation>
    </message>
    <message id="button.up">
        <source>Up</source>
        <translation>Up</translation>
    </message>
    <message id="button.down">
        <source>Down</source>
        <translation>Down</translation>
    </message>
    <message id="button.new">
        <source>New</source>
        <translation>New</translation>
    </message>
    <message id="button.edit">
        <source>Edit</source>
        <translation>Edit</translation>
    </message>
    <message id="button.delete">
        <source>Delete</source>
        <translation>Delete</translation>
    </message>
    <message id="button.move">
        <source>Move</source>
        <translation>Move</translation>
    </message>
    <message id="snippet-move">
        <source>Move Snippet</source>
        <translation>Move Snippet</translation>
    </message>
    <message id="snippet-csv">
        <source>Snippets as CSV</source>
        <translation>Snippets as CSV</translation>
    </message>
    <message id="snippet-csv-export">
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message id="snippet-csv-import">
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message id="character-set">
        <source>Character set:</source>
        <translation>Character set:</translation>
    </message>
    <message id="character-set.utf-8">
        <source>UTF-8</source>
        <translation>UTF-8</translation>
    </message>
    <message id="character-set.shift-jis">
        <source>Shift_JIS</source>
        <translation>Shift_JIS</translation>
    </message>
    <message id="button.export">
        <source>Export…</source>
        <translation>Export…</translation>
    </message>
    <message id="button.import">
        <source>Import…</source>
        <translation>Import…</translation>
    </message>
    <message id="snippet-csv-clear-before-import">
        <source>Delete every snippet and group first</source>
        <translation>Delete every snippet and group first</translation>
    </message>
    <message id="multiple-selection-of-history">
        <source>History Entries</source>
        <translation>History Entries</translation>
    </message>
    <message id="multiple-selection-of-history-concat">
        <source>Join</source>
        <translation>Join</translation>
    </message>
    <message id="multiple-selection-of-history-concat-string">
        <source>Separator:</source>
        <translation>Separator:</translation>
    </message>
    <message id="msg.multiple-selection-of-history-complete">
        <source>The selected entries were joined and put on the clipboard.</source>
        <translation>The selected entries were joined and put on the clipboard.</translation>
    </message>
    <message id="msg.multiple-selection-of-history-too-long">
        <source>The selected entries are too long to join: together with their separators they have more than %1 characters. Nothing was put on the clipboard.</source>
        <translation>The selected entries are too long to join: together with their separators they have more than %1 characters. Nothing was put on the clipboard.</translation>
    </message>
    <message id="edit">
        <source>Edit Entry</source>
        <translation>Edit Entry</translation>
    </message>
    <message id="edit-data">
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message id="regist-and-send">
        <source>Save and Paste</source>
        <translation>Save and Paste</translation>
    </message>
    <message id="button.regist">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="text-formatting-short-name">
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message id="conversion">
        <source>Convert</source>
        <translation>Convert</translation>
    </message>
    <message id="macro">
        <source>Macro</source>
        <translation>Macro</translation>
    </message>
    <!-- rule managers (src/rule_managers) -->
    <message id="text-formatting">
        <source>Text Formatting</source>
        <translation>Text Formatting</translation>
    </message>
    <message id="text-formatting-name">
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message id="text-formatting-combination">
        <source>Combination</source>
        <translation>Combination</translation>
    </message>
    <message id="text-formatting-type">
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message id="text-formatting-not-display-list">
        <source>Don&apos;t offer it in the menus</source>
        <translation>Don&apos;t offer it in the menus</translation>
    </message>
    <message id="text-formatting-string">
        <source>Values</source>
        <translation>Values</translation>
    </message>
    <message id="text-formatting-before-replace">
        <source>Find</source>
        <translation>Find</translation>
    </message>
    <message id="text-formatting-after-replace">
        <source>Replace with</source>
        <translation>Replace with</translation>
    </message>
    <message id="text-formatting-first">
        <source>Insert before</source>
        <translation>Insert before</translation>
    </message>
    <message id="text-formatting-last">
        <source>Insert after</source>
        <translation>Insert after</translation>
    </message>
    <message id="text-formatting-use-regex">
        <source>Find a regular expression</source>
        <translation>Find a regular expression</translation>
    </message>
    <message id="text-formatting-text">
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message id="text-formatting-to-use">
        <source>Applied in this order</source>
        <translation>Applied in this order</translation>
    </message>
    <message id="text-formatting-available">
        <source>Rules</source>
        <translation>Rules</translation>
    </message>
    <message id="-&gt;">
        <source>→</source>
        <translation>→</translation>
    </message>
    <message id="&lt;-">
        <source>←</source>
        <translation>←</translation>
    </message>
    <message id="exclude-text">
        <source>Excluded Texts</source>
        <translation>Excluded Texts</translation>
    </message>
    <message id="exclude-text-pattern">
        <source>Pattern</source>
        <translation>Pattern</translation>
    </message>
    <message id="exclude-text-memo">
        <source>Memo</source>
        <translation>Memo</translation>
    </message>
    <message id="exclude-text-regex-can-be-used">
        <source>A regular expression: a copied text in which it is found is not recorded.</source>
        <translation>A regular expression: a copied text in which it is found is not recorded.</translation>
    </message>
    <message id="exclude-app">
        <source>Excluded Applications</source>
        <translation>Excluded Applications</translation>
    </message>
    <message id="exclude-app-desktop-entries">
        <source>Applications (*.desktop)</source>
        <translation>Applications (*.desktop)</translation>
    </message>
    <message id="msg.validation.regex">
        <source>%1: this is not a valid regular expression.</source>
        <translation>%1: this is not a valid regular expression.</translation>
    </message>
    <!-- preferences (src/preferences) -->
    <message id="color-shceme">
        <source>Color text</source>
        <translation>Color text</translation>
    </message>
    <message id="conf.color-normal">
        <source>Rows</source>
        <translation>Rows</translation>
    </message>
    <message id="conf.color-normal-even">
        <source>Even rows</source>
        <translation>Even rows</translation>
    </message>
    <message id="conf.color-border">
        <source>Border</source>
        <translation>Border</translation>
    </message>
    <message id="conf.color-border-foreground">
        <source>Border, kept open</source>
        <translation>Border, kept open</translation>
    </message>
    <message id="conf.color-selected">
        <source>Selected row</source>
        <translation>Selected row</translation>
    </message>
    <message id="conf.color-back-ground">
        <source>Background</source>
        <translation>Background</translation>
    </message>
    <message id="conf.color-text">
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message id="conf.color-border-color">
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message id="conf.color-confirm">
        <source>Export Colors</source>
        <translation>Export Colors</translation>
    </message>
    <message id="conf.color-read">
        <source>Import Colors</source>
        <translation>Import Colors</translation>
    </message>
    <message id="conf.color-preset">
        <source>Presets</source>
        <translation>Presets</translation>
    </message>
    <message id="conf.color-default">
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message id="conf.color-scheme-1">
        <source>Blue</source>
        <translation>Blue</translation>
    </message>
    <message id="conf.color-scheme-2">
        <source>Rose</source>
        <translation>Rose</translation>
    </message>
    <message id="conf.color-scheme-3">
        <source>Graphite</source>
        <translation>Graphite</translation>
    </message>
    <message id="conf.color-scheme-4">
        <source>Default, rows alike</source>
        <translation>Default, rows alike</translation>
    </message>
    <message id="conf.color-user-defaults">
        <source>Saved colors</source>
        <translation>Saved colors</translation>
    </message>
    <message id="conf.color-read-1">
        <source>Apply Saved 1</source>
        <translation>Apply Saved 1</translation>
    </message>
    <message id="conf.color-read-2">
        <source>Apply Saved 2</source>
        <translation>Apply Saved 2</translation>
    </message>
    <message id="conf.color-read-3">
        <source>Apply Saved 3</source>
        <translation>Apply Saved 3</translation>
    </message>
    <message id="conf.color-save">
        <source>Save</source>
        <translation>Save</translation>
    </message>
    <message id="conf.color-scheme-input">
        <source>Paste the exported colors here:</source>
        <translation>Paste the exported colors here:</translation>
    </message>
    <message id="conf.color-scheme-confirm">
        <source>Copy these lines to keep the colors:</source>
        <translation>Copy these lines to keep the colors:</translation>
    </message>
    <message id="msg.conf-color-read-fail">
        <source>These are not the exported colors: eight lines are needed, one for each color, each of six hexadecimal digits (RRGGBB).</source>
        <translation>These are not the exported colors: eight lines are needed, one for each color, each of six hexadecimal digits (RRGGBB).</translation>
    </message>
    <message id="preferences">
        <source>Preferences</source>
        <translation>Preferences</translation>
    </message>
    <message id="general">
        <source>General</source>
        <translation>General</translation>
    </message>
    <message id="screen">
        <source>Panel</source>
        <translation>Panel</translation>
    </message>
    <message id="color-scheme">
        <source>Colors</source>
        <translation>Colors</translation>
    </message>
    <message id="version">
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message id="conf.auto-paste">
        <source>Paste the chosen entry into the window in front</source>
        <translation>Paste the chosen entry into the window in front</translation>
    </message>
    <message id="conf.number-of-clipboard-history">
        <source>Entries kept in the history</source>
        <translation>Entries kept in the history</translation>
    </message>
    <message id="conf.number">
        <source>items</source>
        <translation>items</translation>
    </message>
    <message id="conf.screen-width">
        <source>Panel width</source>
        <translation>Panel width</translation>
    </message>
    <message id="conf.screen-border-width">
        <source>Border width</source>
        <translation>Border width</translation>
    </message>
    <message id="conf.clipboard-list-count">
        <source>Rows per page</source>
        <translation>Rows per page</translation>
    </message>
    <message id="conf.pixel">
        <source>pixels</source>
        <translation>pixels</translation>
    </message>
    <message id="conf.screen-shadow">
        <source>Shadow under the panel</source>
        <translation>Shadow under the panel</translation>
    </message>
    <message id="conf.main-tab-to-snippet">
        <source>Open the panel on its snippets</source>
        <translation>Open the panel on its snippets</translation>
    </message>
    <message id="conf.do-not-switch-tab-mouse-over">
        <source>Switch tabs by clicking only, not by pointing at them</source>
        <translation>Switch tabs by clicking only, not by pointing at them</translation>
    </message>
    <message id="conf.focus-to-first-on-disp">
        <source>Select the first row when the panel opens</source>
        <translation>Select the first row when the panel opens</translation>
    </message>
    <message id="conf.hotkey-main-screen">
        <source>Open the panel</source>
        <translation>Open the panel</translation>
    </message>
    <message id="conf.hotkey-main-screen-sub-tab">
        <source>Open the panel on its other tab</source>
        <translation>Open the panel on its other tab</translation>
    </message>
    <message id="fifo">
        <source>FIFO queue</source>
        <translation>FIFO queue</translation>
    </message>
    <message id="lifo">
        <source>LIFO queue</source>
        <translation>LIFO queue</translation>
    </message>
    <message id="conf.auto-update">
        <source>Check for updates automatically</source>
        <translation>Check for updates automatically</translation>
    </message>
    <message id="conf.check-update">
        <source>Check Now</source>
        <translation>Check Now</translation>
    </message>
    <message id="conf.check-update-date">
        <source>Last check: %1</source>
        <translation>Last check: %1</translation>
    </message>
    <message id="conf.exist-new-version">
        <source>A new version of Tovaly is available.</source>
        <translation>A new version of Tovaly is available.</translation>
    </message>
    <!-- engine, tray and start-up -->
    <message id="msg.error-read-db-key.missing">
        <source>The keyring holds no key for the history in %1. If the keyring is locked or has not started yet, unlock it and start Tovaly again. If the key is lost, the history cannot be read any more: move the file away (keep it, should the key turn up again), and Tovaly starts with an empty history.</source>
        <translation>The keyring holds no key for the history in %1. If the keyring is locked or has not started yet, unlock it and start Tovaly again. If the key is lost, the history cannot be read any more: move the file away (keep it, should the key turn up again), and Tovaly starts with an empty history.</translation>
    </message>
    <message id="msg.error-read-db-key.unusable">
        <source>The keyring item of Tovaly holds no usable key, and has been left as it is. Put back the key it held (64 letters and digits); or, to start with an empty history, delete the item and move %1 away.</source>
        <translation>The keyring item of Tovaly holds no usable key, and has been left as it is. Put back the key it held (64 letters and digits); or, to start with an empty history, delete the item and move %1 away.</translation>
    </message>
    <message id="msg.error-read-db-key.keyring-failed">
        <source>Make sure that the keyring is running and unlocked, then start Tovaly again.</source>
        <translation>Make sure that the keyring is running and unlocked, then start Tovaly again.</translation>
    </message>
    <message id="msg.error-read-db.folder-not-writable">
        <source>Tovaly cannot write in the folder %1: check that it exists, or can be made, and that you may write in it and in the history file there.</source>
        <translation>Tovaly cannot write in the folder %1: check that it exists, or can be made, and that you may write in it and in the history file there.</translation>
    </message>
    <message id="msg.error-read-db.not-readable">
        <source>The file %1 does not open with the key in the keyring: it was encrypted with another key, it is damaged, or it is no Tovaly history. To start with an empty history, move it away.</source>
        <translation>The file %1 does not open with the key in the keyring: it was encrypted with another key, it is damaged, or it is no Tovaly history. To start with an empty history, move it away.</translation>
    </message>
    <message id="msg.error-read-db.newer-version">
        <source>The file %1 was written by a newer version of Tovaly: start that version again. To start this one with an empty history, move the file away.</source>
        <translation>The file %1 was written by a newer version of Tovaly: start that version again. To start this one with an empty history, move the file away.</translation>
    </message>
    <message id="msg.clear-all-history-fail">
        <source>The history could not be cleared: the database refused the change. Nothing was deleted.</source>
        <translation>The history could not be cleared: the database refused the change. Nothing was deleted.</translation>
    </message>
</context>
</TS>
