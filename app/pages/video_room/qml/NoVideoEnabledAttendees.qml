// Shown instead of the grid while participants without video are hidden and nobody has video.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.VideoRoom

EmptyView {
    size: "large"
    illustration: "Alone_Channel"
    text: Tr.callHiddenParticipantsWithoutVideo
    buttonLabel: Tr.callShowAllAttendees
    buttonAction: () => VideoRoomCommands.showAllAttendees()
}
