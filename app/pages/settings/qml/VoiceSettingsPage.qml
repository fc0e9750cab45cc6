// The user's voice preferences for calls: how the microphone opens and whether the user hears the call.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Settings

SettingsScaffold {
    id: page
    objectName: "voiceSettingsPage"
    title: Tr.apsVoiceSettings

    VoicePageModel { id: voice }
    Component.onCompleted: Qt.callLater(voice.start)

    function chooseMode() {
        const items = [0, 1].map(m => ({ title: voice.labelOf(m), value: m }))
        const result = ChoiceSheets.showSingleChoiceSheet({ items: items, selected: voice.inputMode, fitHeight: true, useCheckIcon: true,
                                                             title: Tr.apsVoiceInputMode })
        result.finished.connect(() => voice.chooseInputMode(result.hasValue ? Number(result.value) : -1))
        return result
    }

    FormSection {
        width: parent.width
        title: Tr.apsAudioInput
        ListItemWithChevron {
            objectName: "inputModeRow"
            title: Tr.apsVoiceInputMode
            trailingText: voice.inputModeLabel
            tapHandler: () => page.chooseMode()
        }
    }
    FormSection {
        width: parent.width
        title: Tr.apsAudioOutput
        SwitchListItem {
            objectName: "deafenSwitch"
            width: parent.width
            title: Tr.apsDeafen
            value: voice.muteHeadphone
            changeHandler: function(on) { voice.setDeafen(on) }
        }
    }
}
