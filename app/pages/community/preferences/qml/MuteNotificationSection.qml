// The mute control and the level group a notification form shares: the switch "Mute <name>" under its
// description, the duration while a mute runs, and the three levels, greyed while a mute runs. In a phone's
// browser the mute is one row whose action sheet offers "Unmute" and the durations, over a line saying
// how long the mute runs.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Column {
    id: mls
    objectName: "muteLevelSection"
    // A MuteLevelForm.
    required property var form
    property bool showMute: true
    property string subjectName: ""
    property string description: ""
    property string notice: ""
    property bool mobile: DialogHost.mobileBrowser
    // The phone form's texts: the sheet's title, the sentence of a mute without end, and the one of a mute
    // until a time (given the time as styled text).
    property string sheetTitle: ""
    property string mutedForeverText: ""
    property var mutedUntilText: function(time) { return time }
    spacing: 0

    // "Unmute" (while a mute runs) and the six durations; a duration's value is its index.
    function muteSheetItems() {
        const items = []
        if (mls.form.muted) items.push({ label: Tr.cnUnmute, dangerous: true, value: -1 })
        for (const o of mls.form.durationOptions()) items.push({ label: o.label, value: o.value })
        return items
    }
    function openMuteSheet() {
        const result = ChoiceSheets.showActionSheet({ title: mls.sheetTitle, items: mls.muteSheetItems(),
                                                      showCancel: true })
        result.finished.connect(function() {
            if (!result.hasValue) return
            if (result.value < 0) mls.form.setMuted(false)
            else mls.form.chooseDuration(result.value)
        })
        return result
    }
    function escaped(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }

    FormSection {
        objectName: mls.mobile ? "muteSection" : ""
        visible: mls.showMute && mls.mobile
        width: mls.width
        ListItemWithChevron {
            objectName: "muteRow"
            title: Tr.cnMuteSubject(mls.subjectName)
            trailingText: !mls.form.muted ? Tr.cnNotConfigured
                          : mls.form.durationText.length > 0 ? mls.form.durationText : mls.form.closedText
            tapHandler: () => mls.openMuteSheet()
        }
    }
    Text {
        objectName: "muteLine"
        visible: mls.showMute && mls.mobile
        width: mls.width
        leftPadding: 16
        rightPadding: 16
        bottomPadding: 12
        wrapMode: Text.Wrap
        textFormat: Text.StyledText
        text: !mls.form.muted ? mls.escaped(mls.description)
              : mls.form.mutedForever || mls.form.endTimeText.length === 0 ? mls.escaped(mls.mutedForeverText)
              : mls.mutedUntilText("<font color=\"" + Theme.tokens.colors.primary03 + "\">"
                                   + mls.escaped(mls.form.endTimeText) + "</font>")
        font { family: Theme.controls.fontFamily; pixelSize: 12 }
        color: Theme.tokens.colors.text03
    }
    FormSection {
        id: muteSection
        objectName: mls.mobile ? "" : "muteSection"
        visible: mls.showMute && !mls.mobile
        width: mls.width
        tips: mls.description
        SwitchListItem {
            objectName: "muteSwitch"
            title: Tr.cnMuteSubject(mls.subjectName)
            value: mls.form.muted
            changeHandler: function(on) { mls.form.setMuted(on) }
        }
    }
    Column {
        objectName: "muteDuration"
        visible: mls.showMute && !mls.mobile && mls.form.muted
        width: mls.width
        spacing: 8
        Row {
            spacing: 8
            Text {
                text: Tr.cnMuteDuration
                font { family: Theme.controls.fontFamily; pixelSize: 14; weight: Font.Medium }
                color: Theme.tokens.colors.text01
            }
            Text {
                objectName: "muteUntil"
                visible: mls.form.endTimeText.length > 0
                text: Tr.cnMuteUntil(mls.form.endTimeText)
                font { family: Theme.controls.fontFamily; pixelSize: 14 }
                color: Theme.tokens.colors.text03
            }
        }
        AppDropdownMenu {
            objectName: "muteDurationMenu"
            width: parent.width
            items: mls.form.durationOptions()
            initialSelection: mls.form.durationIndex >= 0 ? mls.form.durationIndex : undefined
            emptyText: mls.form.closedText
            hintText: mls.form.closedText
            closedText: mls.form.closedText
            onSelected: (value) => mls.form.chooseDuration(value)
        }
    }
    RadioGroup {
        width: mls.width
        groupValue: mls.form.level
        changeHandler: function(v) { mls.form.setLevel(v) }
        FormSection {
            objectName: "levelSection"
            width: mls.width
            title: Tr.cnLevelTitle
            tips: mls.notice
            disabled: mls.form.levelDisabled
            Repeater {
                model: mls.form.levelOptions()
                RadioListItem {
                    required property var modelData
                    objectName: "level_" + modelData.value
                    title: modelData.title
                    value: modelData.value
                    enabled_: !mls.form.levelDisabled
                }
            }
        }
    }
}
