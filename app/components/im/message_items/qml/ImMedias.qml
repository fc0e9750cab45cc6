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
    readonly property var sections: ImItems.gridSections(count)
    readonly property size single: count === 1
        ? ImItems.mediaCellSize(ImItems.singleMediaSize(medias[0].hasWidth ? medias[0].width : 0,
                                                        medias[0].hasHeight ? medias[0].height : 0, blockWidth, 0),
                                0, 0)
        : Qt.size(0, 0)
    implicitWidth: count === 1 ? single.width : (count > 0 ? blockWidth : 0)
    implicitHeight: column.implicitHeight
    width: implicitWidth
    height: implicitHeight

    function cancelAt(index) {
        ImItems.cancelUpload(root.message, index)
        root.medias = ImItems.medias(root.message)
    }
    function openAt(index) { ImItems.openGallery(root.message, index, root.heroPrefix) }

    // What a cell about to go shows while its section reads past the shorter list.
    readonly property var noMedia: ({ index: 0, isImage: false, isVideo: false, picture: "", file: "", showsProgress: false })

    // A block has one section, or two (the pair or the single picture above a grid): the first is made with the
    // block, the second only for the blocks that have it. A repeater of sections made a model and an incubation for
    // every block, for a list of one nearly always.
    component Section: Item {
        id: section
        // Inline components see no ids of the file: the block comes as a property.
        required property Item block
        property int index
        // Where the section starts in the block, for the block's outer corners.
        property real blockTop: y
        // A section about to go may read past the shorter list first.
        readonly property var modelData: section.block.sections[index] || ({ kind: "single", first: 0, count: 0, columns: 1, aspect: 1 })
        readonly property real rowHeight: modelData.kind === "single" ? section.block.single.height
            : modelData.kind === "grid"
                ? Math.ceil(modelData.count / modelData.columns) * cellH + 4 * Math.max(0, Math.ceil(modelData.count / modelData.columns) - 1)
                : section.block.blockWidth / modelData.aspect
        readonly property real cellW: modelData.kind === "grid"
            ? (section.block.blockWidth - 4 * (modelData.columns - 1)) / modelData.columns : (section.block.blockWidth - 4) / 2
        readonly property real cellH: modelData.kind === "grid" ? cellW / modelData.aspect : rowHeight
        width: modelData.kind === "single" ? section.block.single.width : section.block.blockWidth
        height: rowHeight
        // Counted rather than the list itself: each evaluation gives a new one (each reuse of a list row), and a new
        // model would make every cell and load its picture again where the kept ones take theirs in place.
        Repeater {
            model: section.modelData.count
            delegate: MediaCell {
                required property int index
                readonly property int at: section.modelData.first + index
                readonly property var arrangement: section.modelData
                readonly property int column: arrangement.kind === "grid" ? index % arrangement.columns : (index === 0 ? 0 : 1)
                readonly property int line: arrangement.kind === "grid" ? Math.floor(index / arrangement.columns) : 0
                x: arrangement.kind === "single" ? 0 : column * (section.cellW + 4)
                y: arrangement.kind === "triple" && index === 2 ? (section.rowHeight + 4) / 2 : line * (section.cellH + 4)
                width: arrangement.kind === "single" ? section.block.single.width : section.cellW
                height: arrangement.kind === "triple" && index > 0 ? (section.rowHeight - 4) / 2 : section.cellH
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

    Column {
        id: column
        spacing: 4
        Section { block: root; index: 0 }
        // Without a second section the loader stays empty and of no size: the column leaves it out, spacing too.
        Loader {
            id: secondSection
            active: root.sections.length > 1
            sourceComponent: Section { block: root; index: 1; blockTop: secondSection.y }
        }
    }
}
