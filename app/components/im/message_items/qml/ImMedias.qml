// The pictures and videos of a text message as one block: a single picture sized from its own dimensions,
// or cells in a fixed arrangement by their number. A tap on a sent message opens the gallery.
import QtQuick
import Korvella.Design
import Korvella.Im

Item {
    id: root
    objectName: "imMedias"
    required property var message
    property string heroPrefix
    // The width offered; the block is at most 296 wide on the desktop.
    property real maxWidth: 296
    readonly property real blockWidth: Math.min(296, maxWidth)
    property var medias: ImItems.medias(message)
    // Typed, so that a reused row whose new message has as many pictures, or a single one of the same size, changes
    // nothing in its arrangement: a script value is new at every evaluation, and all that reads it follows.
    readonly property int count: medias.length
    readonly property imMediaSection firstSection: ImItems.gridSection(count, 0)
    readonly property imMediaSection secondSection: ImItems.gridSection(count, 1)
    readonly property size single: count === 1
        ? ImItems.mediaCellSize(ImItems.singleMediaSize(medias[0].hasWidth ? medias[0].width : 0,
                                                        medias[0].hasHeight ? medias[0].height : 0, blockWidth, 0),
                                0, 0)
        : Qt.size(0, 0)
    implicitWidth: count === 1 ? single.width : (count > 0 ? blockWidth : 0)
    implicitHeight: count === 1 ? single.height : rest.implicitHeight
    width: implicitWidth
    height: implicitHeight

    function cancelAt(index: int) {
        ImItems.cancelUpload(root.message, index)
        root.medias = ImItems.medias(root.message)
    }
    function openAt(index: int) { ImItems.openGallery(root.message, index, root.heroPrefix) }

    // What a cell about to go shows while its section reads past the shorter list (never written).
    property imMedia noMedia

    // A block has one section, or two (the pair or the single picture above a grid). The block's first cell is its
    // own; the sections, with the cells after it, are made only for blocks of more than one picture: most blocks hold
    // one, and a section with its repeater made a model and an incubation for each of them.
    component Section: Item {
        id: section
        // Inline components see no ids of the file: the block comes as a property.
        required property Item block
        required property imMediaSection arrangement
        // Handed in typed: read through the block, the compiler cannot rule out a shadowing member.
        required property size single
        required property real blockWidth
        // Where the section starts in the block, for the block's outer corners.
        property real blockTop: y
        // The cells at its start that the block holds itself (its first, in the first section).
        property int skip: 0
        readonly property real rowHeight: arrangement.kind === "single" ? section.single.height
            : arrangement.kind === "grid"
                ? Math.ceil(arrangement.count / arrangement.columns) * cellH + 4 * Math.max(0, Math.ceil(arrangement.count / arrangement.columns) - 1)
                : section.blockWidth / arrangement.aspect
        readonly property real cellW: arrangement.kind === "grid"
            ? (section.blockWidth - 4 * (arrangement.columns - 1)) / arrangement.columns : (section.blockWidth - 4) / 2
        readonly property real cellH: arrangement.kind === "grid" ? cellW / arrangement.aspect : rowHeight
        width: arrangement.kind === "single" ? section.single.width : section.blockWidth
        height: rowHeight
        // Counted rather than the list itself: each evaluation gives a new one (each reuse of a list row), and a new
        // model would make every cell and load its picture again where the kept ones take theirs in place.
        Repeater {
            model: section.arrangement.count - section.skip
            delegate: MediaCell {
                required property int index
                // The place in the section.
                readonly property int slot: index + section.skip
                readonly property int at: section.arrangement.first + slot
                readonly property imMediaSection arrangement: section.arrangement
                readonly property int column: arrangement.kind === "grid" ? slot % arrangement.columns : (slot === 0 ? 0 : 1)
                readonly property int line: arrangement.kind === "grid" ? Math.floor(slot / arrangement.columns) : 0
                x: arrangement.kind === "single" ? 0 : column * (section.cellW + 4)
                y: arrangement.kind === "triple" && slot === 2 ? (section.rowHeight + 4) / 2 : line * (section.cellH + 4)
                width: arrangement.kind === "single" ? section.single.width : section.cellW
                height: arrangement.kind === "triple" && slot > 0 ? (section.rowHeight - 4) / 2 : section.cellH
                // The block's own corners are rounded (8); corners inside it stay square.
                readonly property real blockY: section.blockTop + y
                corners: (x < 1 && blockY < 1 ? AppImage.TopLeft : 0)
                    | (x + width > section.width - 1 && blockY < 1 ? AppImage.TopRight : 0)
                    | (x < 1 && blockY + height > section.block.height - 1 ? AppImage.BottomLeft : 0)
                    | (x + width > section.width - 1 && blockY + height > section.block.height - 1 ? AppImage.BottomRight : 0)
                media: section.block.medias[at] !== undefined ? section.block.medias[at] : section.block.noMedia
                message: section.block.message
                heroPrefix: section.block.heroPrefix
                onOpen: (i) => section.block.openAt(i)
                onCancel: (i) => section.block.cancelAt(i)
            }
        }
    }

    // The first cell at the top left of the first section, sized as that section sizes its first cell.
    readonly property real firstSectionWidth: firstSection.kind === "single" ? single.width : blockWidth
    MediaCell {
        id: firstCell
        objectName: root.count > 0 ? "mediaCell0" : ""
        visible: root.count > 0
        width: root.firstSection.kind === "single" ? root.single.width
            : root.firstSection.kind === "grid"
                ? (root.blockWidth - 4 * (root.firstSection.columns - 1)) / root.firstSection.columns : (root.blockWidth - 4) / 2
        height: root.firstSection.kind === "grid" ? width / root.firstSection.aspect
            : root.firstSection.kind === "single" ? root.single.height : root.blockWidth / root.firstSection.aspect
        // Added rather than or-ed, the flags being distinct: the compiler has no bitwise or.
        corners: AppImage.TopLeft
            + (width > root.firstSectionWidth - 1 ? AppImage.TopRight : 0)
            + (height > root.height - 1 ? AppImage.BottomLeft : 0)
            + (width > root.firstSectionWidth - 1 && height > root.height - 1 ? AppImage.BottomRight : 0)
        media: root.count > 0 ? root.medias[0] : root.noMedia
        message: root.message
        heroPrefix: root.heroPrefix
        onOpen: (i) => root.openAt(i)
        onCancel: (i) => root.cancelAt(i)
    }

    Loader {
        id: rest
        active: root.count > 1
        sourceComponent: Column {
            spacing: 4
            Section { block: root; arrangement: root.firstSection; single: root.single; blockWidth: root.blockWidth; skip: 1 }
            // Without a second section the loader stays empty and of no size: the column leaves it out, spacing too.
            Loader {
                id: secondLoader
                active: root.secondSection.count > 0
                sourceComponent: Section {
                    block: root
                    arrangement: root.secondSection
                    single: root.single
                    blockWidth: root.blockWidth
                    blockTop: secondLoader.y
                }
            }
        }
    }
}
