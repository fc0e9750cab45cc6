// The small red button at a list edge that points at a row with unread mentions out of view.
import QtQuick
import Korvella.Design
import Korvella.L10n

AppFilledButton {
    property bool showMentionLabel: true
    variant: ButtonStyle.FilledVariant.Dangerous
    size: ButtonStyle.ButtonSize.Mini
    type: ButtonStyle.ButtonType.Standard
    label: showMentionLabel ? Tr.channelPaneMentionNew : Tr.channelPaneNew
}
