// The mute control and the level group a notification form shares: the switch "Mute <name>" under its
// description, the duration while a mute runs, and the three levels, greyed while a mute runs.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Column {
    id: mls
    // A MuteLevelForm.
    required property var form
    property bool showMute: true
    property string subjectName: ""
    property string description: ""
    property string notice: ""
    spacing: 0

    FormSection {
        id: muteSection
        objectName: "muteSection"
        visible: mls.showMute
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
        visible: mls.showMute && mls.form.muted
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
