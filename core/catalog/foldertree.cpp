// Building the folder tree: each folder is looked up by its path once, the first time its id
// comes by (after that the id gives its node), the totals are added up from the
// deepest folders to the roots, and the places are put in folder order by one counting pass.
#include "core/catalog/foldertree.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "core/rows/text.h"

namespace fylo {

namespace {

// Slashes inside the path stay. "/a/b/" gives "a/b", and "/" gives an empty view, which stands for
// the group's root. The result points into the caller's text.
std::string_view TrimSlashes(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    return path;
}

// Together with std::equal_to<>, is_transparent lets a map be searched with a string_view, so a
// lookup needs no temporary string.
struct StringHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

}  // namespace

// The sorts need a strict order, so equal names give false. Where the folded letters agree the
// shorter name goes first, "ab" before "ABC". At equal length the bytes decide, "ABC" before
// "abc", so two different names never tie.
bool NameBefore(std::string_view left, std::string_view right) {
    const std::size_t common = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < common; ++i) {
        // Compared unsigned, so bytes of 128 and up sort behind ASCII even where char is signed.
        const auto a = static_cast<unsigned char>(UpperChar(left[i]));
        const auto b = static_cast<unsigned char>(UpperChar(right[i]));
        if (a != b) return a < b;
    }
    if (left.size() != right.size()) return left.size() < right.size();
    return left < right;
}

std::string_view FolderNode::Name() const {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string_view(path) : std::string_view(path).substr(slash + 1);
}

FolderTree FolderTree::Build(const PlaceSource& places) {
    FolderTree tree;
    const std::size_t count = places.PlaceCount();
    // Keyed by the group's index (four bytes) and the folder's path.
    std::unordered_map<std::string, std::uint32_t, StringHash, std::equal_to<>> folders;
    std::unordered_map<std::string, std::uint32_t, StringHash, std::equal_to<>> groupIndex;
    std::string key;

    // Every call fills the same buffer, so a key holds only until the next call. The group's index
    // in front keeps equal paths of two groups apart.
    auto makeKey = [&key](std::uint32_t group, std::string_view path) -> const std::string& {
        key.resize(sizeof group);
        std::memcpy(key.data(), &group, sizeof group);
        key.append(path);
        return key;
    };
    // The node of a folder, made with its parents when it is new.
    auto ensure = [&](auto& self, std::uint32_t group, std::string_view path) -> std::uint32_t {
        if (auto found = folders.find(makeKey(group, path)); found != folders.end()) return found->second;
        std::uint32_t parent = FolderNode::None;
        std::uint32_t depth = 0;
        if (!path.empty()) {
            const auto slash = path.rfind('/');
            // For "a/b/c" the calls go down through "a/b" and "a" to "" and make the nodes on the
            // way back, so a parent has a lower number than its children and its depth is known
            // here. The call can grow nodes_, which is why it hands back a number and not a
            // reference.
            parent = self(self, group, slash == std::string_view::npos ? std::string_view() : path.substr(0, slash));
            depth = tree.nodes_[parent].depth + 1;
        }
        const auto node = static_cast<std::uint32_t>(tree.nodes_.size());
        FolderNode made;
        made.parent = parent;
        made.group = group;
        made.depth = depth;
        made.path = std::string(path);
        tree.nodes_.push_back(std::move(made));
        // Indexed afresh, because the push_back may have moved the nodes.
        if (parent != FolderNode::None) tree.nodes_[parent].children.push_back(node);
        // The key is built again: the call for the parent has overwritten the shared buffer.
        folders.emplace(makeKey(group, path), node);
        return node;
    };

    // The node of each folder id, found by its path the first time the id is seen.
    std::vector<std::uint32_t> nodeOfId(places.FolderIds(), FolderNode::None);
    tree.nodeOfPlace_.resize(count);
    for (std::size_t place = 0; place < count; ++place) {
        // Most places are of a folder already met: their size and folder id are all they give.
        const PlaceSize sized = places.SizeAt(place);
        // An id beyond the table counts as not yet met, so its places are looked up by path each
        // time. An id must stand for one group and one folder, as later places with it take the
        // first one's node unchecked.
        std::uint32_t node = sized.folderId < nodeOfId.size() ? nodeOfId[sized.folderId] : FolderNode::None;
        if (node == FolderNode::None) {
            const PlaceFacts facts = places.At(place);
            auto found = groupIndex.find(facts.group);
            if (found == groupIndex.end()) {
                const auto index = static_cast<std::uint32_t>(tree.groups_.size());
                found = groupIndex.emplace(std::string(facts.group), index).first;
                tree.groups_.push_back({std::string(facts.group), 0});
                // The root is made even when no place lies right in it.
                tree.groups_.back().root = ensure(ensure, index, {});
            }
            node = ensure(ensure, found->second, TrimSlashes(facts.folder));
            if (facts.folderId < nodeOfId.size()) nodeOfId[facts.folderId] = node;
        }
        tree.nodeOfPlace_[place] = node;
        // This reference is taken only after ensure has run, since a new node can move the others.
        FolderTotals& own = tree.nodes_[node].own;
        ++own.files;
        own.bytes += sized.size;
    }

    // Totals from the deepest folders up: a node's parent is never deeper than the node.
    std::vector<std::uint32_t> byDepth(tree.nodes_.size());
    for (std::uint32_t i = 0; i < byDepth.size(); ++i) byDepth[i] = i;
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [&tree](std::uint32_t a, std::uint32_t b) { return tree.nodes_[a].depth > tree.nodes_[b].depth; });
    for (FolderNode& node : tree.nodes_) node.below = node.own;
    // Each node's sum is complete before it is added to its parent. With own bytes of 10 in "a/b",
    // 5 in "a" and 1 in the root, "a" comes to 15 and the root to 16.
    for (const std::uint32_t n : byDepth) {
        const FolderNode& node = tree.nodes_[n];
        if (node.parent == FolderNode::None) continue;
        FolderTotals& up = tree.nodes_[node.parent].below;
        up.files += node.below.files;
        up.bytes += node.below.bytes;
    }
    // Only the lists of numbers are sorted. The nodes stay where they are, because parents, group
    // roots and nodeOfPlace_ refer to them by number.
    for (FolderNode& node : tree.nodes_)
        std::sort(node.children.begin(), node.children.end(), [&tree](std::uint32_t a, std::uint32_t b) {
            return NameBefore(tree.nodes_[a].Name(), tree.nodes_[b].Name());
        });

    // Groups by identifier; the nodes learn their group's new index.
    std::vector<std::uint32_t> order(tree.groups_.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&tree](std::uint32_t a, std::uint32_t b) { return NameBefore(tree.groups_[a].id, tree.groups_[b].id); });
    // The inverse of order, from old index to new. Groups met as C, A, B give order {1, 2, 0} and
    // newIndex {2, 0, 1}, so the nodes of C go from group 0 to group 2.
    std::vector<std::uint32_t> newIndex(order.size());
    std::vector<FolderGroup> sorted;
    sorted.reserve(order.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) {
        newIndex[order[i]] = i;
        sorted.push_back(std::move(tree.groups_[order[i]]));
    }
    tree.groups_ = std::move(sorted);
    for (FolderNode& node : tree.nodes_) node.group = newIndex[node.group];

    // The places in folder order, by counting.
    tree.fileStart_.assign(tree.nodes_.size() + 1, 0);
    // Each count goes one slot further on, so that the running sum leaves in slot n the places of
    // all nodes before n. Folders with 2, 0 and 3 files give {0, 2, 0, 3}, then {0, 2, 2, 5}.
    for (const std::uint32_t node : tree.nodeOfPlace_) ++tree.fileStart_[node + 1];
    for (std::size_t i = 1; i < tree.fileStart_.size(); ++i) tree.fileStart_[i] += tree.fileStart_[i - 1];
    tree.filePlaces_.resize(count);
    // A copy that moves on as places are filled in, while fileStart_ keeps the starts. Places come
    // in rising order, so each folder's list keeps that order.
    std::vector<std::uint32_t> next(tree.fileStart_.begin(), tree.fileStart_.end() - 1);
    for (std::size_t place = 0; place < count; ++place)
        tree.filePlaces_[next[tree.nodeOfPlace_[place]]++] = static_cast<std::uint32_t>(place);
    return tree;
}

int FolderTree::FindGroup(std::string_view id) const {
    for (std::size_t i = 0; i < groups_.size(); ++i)
        if (groups_[i].id == id) return static_cast<int>(i);
    return -1;
}

std::uint32_t FolderTree::FindFolder(std::uint32_t group, std::string_view path) const {
    // This also catches the -1 of FindGroup, which becomes the largest unsigned value when
    // converted.
    if (group >= groups_.size()) return FolderNode::None;
    path = TrimSlashes(path);
    std::uint32_t node = groups_[group].root;
    // Takes one part off the front per round: "a/b" looks for "a" among the root's children, then
    // for "b" among those of "a". Letter case counts here, unlike in the order of the children.
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : TrimSlashes(path.substr(slash));
        const auto& children = nodes_[node].children;
        const auto found = std::find_if(children.begin(), children.end(),
                                        [&](std::uint32_t child) { return nodes_[child].Name() == part; });
        if (found == children.end()) return FolderNode::None;
        node = *found;
    }
    return node;
}

// The span points into the tree and is good only as long as the tree is. The node must be one of
// the tree's own, not None.
std::span<const std::uint32_t> FolderTree::FilesOf(std::uint32_t node) const {
    return std::span<const std::uint32_t>(filePlaces_)
        .subspan(fileStart_[node], fileStart_[node + 1] - fileStart_[node]);
}

// The places must be those the tree was built from, since the numbers index into them. Places of
// the same name keep the order they are held in.
std::vector<std::uint32_t> FolderTree::SortedFilesOf(std::uint32_t node, const PlaceSource& places) const {
    const auto files = FilesOf(node);
    std::vector<std::uint32_t> sorted(files.begin(), files.end());
    std::stable_sort(sorted.begin(), sorted.end(), [&places](std::uint32_t a, std::uint32_t b) {
        return NameBefore(places.At(a).name, places.At(b).name);
    });
    return sorted;
}

std::vector<std::uint32_t> FolderTree::LargestFolders(std::size_t count) const {
    std::vector<std::uint32_t> nodes;
    for (std::uint32_t i = 0; i < nodes_.size(); ++i)
        if (nodes_[i].parent != FolderNode::None) nodes.push_back(i);
    const auto before = [this](std::uint32_t a, std::uint32_t b) {
        const FolderNode& x = nodes_[a];
        const FolderNode& y = nodes_[b];
        if (x.below.bytes != y.below.bytes) return x.below.bytes > y.below.bytes;
        if (x.group != y.group) return x.group < y.group;
        return NameBefore(x.path, y.path);
    };
    // Cut first, because partial_sort must not be given a middle beyond the end. It orders only
    // the first count entries, and the rest are then dropped.
    count = std::min(count, nodes.size());
    std::partial_sort(nodes.begin(), nodes.begin() + static_cast<std::ptrdiff_t>(count), nodes.end(), before);
    nodes.resize(count);
    return nodes;
}

}  // namespace fylo
