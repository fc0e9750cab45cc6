// The mute control and the level group a notification form shares: the switch "Mute <name>" under its
// description, the duration while a mute runs, and the three levels, greyed while a mute runs.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components

Column {
    id: section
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
        visible: section.showMute
        width: section.width
        tips: section.description
        SwitchListItem {
            objectName: "muteSwitch"
            title: Tr.cnMuteSubject(section.subjectName)
            value: section.form.muted
            changeHandler: function(on) { section.form.setMuted(on) }
        }
    }
    Column {
        objectName: "muteDuration"
        visible: section.showMute && section.form.muted
        width: section.width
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
                visible: section.form.endTimeText.length > 0
                text: Tr.cnMuteUntil(section.form.endTimeText)
                font { family: Theme.controls.fontFamily; pixelSize: 14 }
                color: Theme.tokens.colors.text03
            }
        }
        AppDropdownMenu {
            objectName: "muteDurationMenu"
            width: parent.width
            items: section.form.durationOptions()
            initialSelection: section.form.durationIndex >= 0 ? section.form.durationIndex : undefined
            emptyText: section.form.closedText
            hintText: section.form.closedText
            onSelected: (value) => section.form.chooseDuration(value)
        }
    }
    RadioGroup {
        width: section.width
        groupValue: section.form.level
        changeHandler: function(v) { section.form.setLevel(v) }
        FormSection {
            objectName: "levelSection"
            width: section.width
            title: Tr.cnLevelTitle
            tips: section.notice
            disabled: section.form.levelDisabled
            Repeater {
                model: section.form.levelOptions()
                RadioListItem {
                    required property var modelData
                    objectName: "level_" + modelData.value
                    title: modelData.title
                    value: modelData.value
                    enabled_: !section.form.levelDisabled
                }
            }
        }
    }
}
