// How the microphone opens in voice channels and whether the user is deafened; each choice is stored at once
// and the page always shows the stored preferences.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.WebPc.Settings

SettingsPageFrame {
    id: page
    objectName: "voiceSettingsPage"
    heading: Tr.wpsVoiceSettings
    headingGap: 24

    VoiceSettingsModel { id: voice }

    RadioGroup {
        objectName: "voiceInputMode"
        width: parent.width
        groupValue: voice.inputMode
        changeHandler: function(mode) { voice.chooseInputMode(mode) }
        FormSection {
            title: Tr.wpsVoiceInputMode
            RadioListItem {
                objectName: "inputModeSensing"
                title: Tr.wpsInductiveInput
                value: 0
            }
            RadioListItem {
                objectName: "inputModeHold"
                title: Tr.wpsKeyIn
                value: 1
            }
        }
    }
    FormSection {
        width: parent.width
        title: Tr.wpsAudioOutput
        SwitchListItem {
            objectName: "deafenSwitch"
            width: parent.width
            title: Tr.wpsDeafen
            leadingIcon: 0xF2D4
            value: voice.muteHeadphone
            changeHandler: function(on) { voice.setDeafen(on) }
        }
    }
}
