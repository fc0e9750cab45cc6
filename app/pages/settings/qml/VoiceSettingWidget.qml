// The user's voice settings as one section for a call's channel, with the caller's own rows appended.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Settings

FormSection {
    id: section
    objectName: "voiceSettingWidget"
    // Rows declared inside the section come after its own, in order.
    property string channelId

    VoiceSectionModel { id: voice; channelId: section.channelId }
    Component.onCompleted: Qt.callLater(voice.start)

    function chooseMode() {
        const items = [0, 1].map(m => ({ title: voice.labelOf(m), value: m }))
        const result = ChoiceSheets.showSingleChoiceSheet({ items: items, selected: voice.inputMode, fitHeight: true,
                                                             useCheckIcon: true, title: Tr.apsVoiceInputMode })
        result.finished.connect(() => { if (result.hasValue) voice.chooseInputMode(Number(result.value)) })
        return result
    }

    ListItemWithChevron {
        objectName: "sectionInputModeRow"
        title: Tr.apsVoiceInputMode
        trailingText: voice.inputModeLabel
        tapHandler: () => section.chooseMode()
    }
    SwitchListItem {
        objectName: "sectionDeafenSwitch"
        width: section.width
        title: Tr.apsDeafen
        value: voice.muteHeadphone
        changeHandler: function(on) { voice.setDeafen(on) }
    }
    SwitchListItem {
        objectName: "videoMembersSwitch"
        width: section.width
        visible: voice.groupChat
        title: Tr.apsOnlyVideoMembers
        value: voice.videoMembers
        changeHandler: function(on) { voice.setVideoMembers(on) }
    }
}
